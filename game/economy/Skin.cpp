/*
 * Registers the fields of a skin, including its list of props, so that skin assets can be loaded.
 */
#include "game/economy/Skin.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

void Skin::RegisterType() {
    engine::Reflect<Skin>("Skin")
        .Field("Type", &Skin::Type)
        .Field("sprite", &Skin::sprite)
        .Field("characterMaterial", &Skin::characterMaterial)
        .Field("props", &Skin::props)
        .Field("isWoman", &Skin::isWoman);
}
