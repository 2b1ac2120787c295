/*
 * Exposes the ordered gun list to reflection as "set".
 */
#include "game/economy/GunSet.h"

#include "engine/data/Reflect.h"

void GunSet::RegisterType() { engine::Reflect<GunSet>("GunSet").Field("set", &GunSet::set); }
