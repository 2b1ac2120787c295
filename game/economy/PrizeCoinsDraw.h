// PrizeCoinsDraw: the coin amounts of the prize chests, drawn by weight from a small and a
// large table (the same draw as the wallet's). It only draws: the amount goes into a shared
// value that the chest screen pays out.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/ui_kit/CoinsManager.h"

class SharedInt;

class PrizeCoinsDraw : public engine::Component {
public:
    static void RegisterType();

    std::vector<KUI::CoinsManager::CoinsReward> SmallRewards;
    std::vector<KUI::CoinsManager::CoinsReward> LargeRewards;
    SharedInt* PrizeCoins = nullptr;  // receives the last drawn amount

    void SmallCoinsReward();
    void LargeCoinsReward();
    // The value of the first entry, sorted by weight, whose running sum reaches r (0-100);
    // 0 when none does.
    static int Draw(std::vector<KUI::CoinsManager::CoinsReward> table, int r);

private:
    void DrawFrom(const std::vector<KUI::CoinsManager::CoinsReward>& table);
};
