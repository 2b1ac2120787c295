// PrizeManager: draws which rewards fill the prize chests from a weighted table, with or
// without repeats, into a shared RewardBuff, then raises its signal. The table's rules (not
// empty, weights summing to 100, enough rewards for a draw without repeats) are checked with
// the rest of the data.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

class GameSignal;
class RewardBuff;

namespace Korvel::PrizeManagement {

class PrizeManagerSettings;
class Reward;

class PrizeManager : public engine::Component {
public:
    static void RegisterType();

    static constexpr int kTotalWeight = 100;

    bool CanRepeatePrizes = false;  // a reward may fill more than one chest
    int PrizesCardinality = 3;      // number of chests
    std::vector<Reward*> _rewards;
    RewardBuff* outBuff = nullptr;
    GameSignal* NewRewardBufferAvailable = nullptr;
    PrizeManagerSettings* settings = nullptr;
    // The draw of each slot: an integer from 0 to kTotalWeight inclusive.
    std::function<int()> drawPercent = [] { return DrawPercent(); };

    void GenerateOutput();

private:
    static int DrawPercent();
    void DrawWithRepeats(std::vector<Reward*> working);
    void DrawWithoutRepeats(std::vector<Reward*> working);
};

}  // namespace Korvel::PrizeManagement
