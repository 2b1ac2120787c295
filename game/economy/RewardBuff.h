// RewardBuff: the drawn prize rewards, one per chest in chest-opening order (an empty slot
// is null). Shared by the draw, the chest screen and the gun catalogue.
#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/Reward.h"

class RewardBuff : public engine::Asset {
public:
    static void RegisterType();

    std::vector<Korvel::PrizeManagement::Reward*> array;
};
