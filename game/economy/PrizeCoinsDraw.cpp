/*
 * Turns a random percentage into a coin amount and stores it in the shared PrizeCoins value. The
 * two reward methods differ only in the table they hand to DrawFrom, which rolls the number, lets
 * Draw find the matching entry and publishes its value. Without a PrizeCoins target the draw is
 * still made and logged.
 */
#include "game/economy/PrizeCoinsDraw.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/signals/SharedValue.h"

using Entry = KUI::CoinsManager::CoinsReward;

int PrizeCoinsDraw::Draw(std::vector<Entry> table, int r) {
    // With weights 20, 30 and 50, r = 20 takes the first entry, 21 the second and 51 the third.
    std::stable_sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.probability < b.probability; });
    int sum = 0;
    for (const Entry& e : table) {
        sum += e.probability;
        if (sum >= r) return e.value;
    }
    return 0;
}

void PrizeCoinsDraw::DrawFrom(const std::vector<Entry>& table) {
    int prize = Draw(table, engine::Random::Range(0, 101));
    if (PrizeCoins) PrizeCoins->SetValue(prize);
    engine::Log::Info("<color=yellow>prize coins = </color>" + std::to_string(prize));
}

void PrizeCoinsDraw::SmallCoinsReward() { DrawFrom(SmallRewards); }
void PrizeCoinsDraw::LargeCoinsReward() { DrawFrom(LargeRewards); }

void PrizeCoinsDraw::RegisterType() {
    engine::Reflect<PrizeCoinsDraw>("PrizeCoinsDraw")
        .Field("SmallRewards", &PrizeCoinsDraw::SmallRewards)
        .Field("LargeRewards", &PrizeCoinsDraw::LargeRewards)
        .Field("PrizeCoins", &PrizeCoinsDraw::PrizeCoins)
        .Required()
        .Method("SmallCoinsReward", &PrizeCoinsDraw::SmallCoinsReward)
        .Method("LargeCoinsReward", &PrizeCoinsDraw::LargeCoinsReward);
}
