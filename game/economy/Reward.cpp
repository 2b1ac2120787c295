/*
 * Registers the reward fields that come from data. The coinsInstead amount is left out because it
 * is set only in memory.
 */
#include "game/economy/Reward.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/core/signals/ValueSignal.h"

namespace Korvel::PrizeManagement {

void Reward::RegisterType() {
    engine::Reflect<Reward>("Reward")
        .Field("tag", &Reward::tag)
        .Field("Get", &Reward::Get)
        .Field("Preview", &Reward::Preview)
        .Field("Probability", &Reward::Probability);
}

}  // namespace Korvel::PrizeManagement
