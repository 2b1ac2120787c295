/*
 * Binds a tier's gun class and its values for reflection.
 */
#include "game/economy/TierSet.h"

#include "engine/data/Reflect.h"
#include "game/player/guns/GunBase.h"

void TierSet::RegisterType() {
    engine::Reflect<TierSet>("TierSet").Field("gunClass", &TierSet::gunClass).Field("values", &TierSet::values);
}
