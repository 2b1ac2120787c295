/*
 * Exposes a reward's tag and preview path to reflection.
 */
#include "game/economy/Reward.h"

#include "engine/data/Reflect.h"

void Reward::RegisterType() {
    engine::Reflect<Reward>("Reward").Field("tag", &Reward::tag).Field("Preview", &Reward::Preview);
}
