/*
 * Binds the preview picture to the field name "sprite" for reflection.
 */
#include "game/economy/Skin.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"

void Skin::RegisterType() { engine::Reflect<Skin>("Skin").Field("sprite", &Skin::sprite); }
