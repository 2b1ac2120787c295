/*
 * Binds the list of skins to the field name "set".
 */
#include "game/economy/SkinSet.h"

#include "engine/data/Reflect.h"

void SkinSet::RegisterType() { engine::Reflect<SkinSet>("SkinSet").Field("set", &SkinSet::set); }
