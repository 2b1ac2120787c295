// RewardBuff: the prize rewards on offer.
#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/Reward.h"

class RewardBuff : public engine::Asset {
public:
    static void RegisterType();

    std::vector<Reward> array;
};
