// The prize draw on hand-made reward tables with a scripted draw: with repeats each chest is
// drawn on its own; without, a drawn reward leaves the table and only its weight is spread
// over the rest, and rewards of no weight wait in reserve for the slots left at the end.
// Also the table rules that the data check reports.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataCheck.h"
#include "engine/scene/Engine.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/PrizeManager.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

using Korvel::PrizeManagement::PrizeManager;
using Korvel::PrizeManagement::Reward;

// Each test fills the table first and then calls Draw, which scripts the random numbers, runs
// GenerateOutput and reads the buffer back. The buffer, the signal and the rewards belong to the
// fixture, and the manager only points at them.
class PrizeDrawTest : public ::testing::Test {
protected:
    PrizeDrawTest() {
        manager = engine_.CreateObject("Prizes")->AddComponent<PrizeManager>();
        manager->outBuff = &buffer;
        manager->NewRewardBufferAvailable = &drawn;
        // Counts how often a result is announced, not how many slots it fills.
        drawn.Register([this] { ++signals; });
        manager->drawPercent = [this] {
            // front() needs a number to be there, so a test has to script at least as many draws
            // as the manager will ask for.
            int r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    // The table in order; names are the tags.
    void Table(std::initializer_list<std::pair<const char*, int>> entries) {
        // Entries are appended, so a second call in one test would extend the table rather than
        // replace it.
        for (auto [name, weight] : entries) {
            auto r = std::make_unique<Reward>();
            r->tag = name;
            r->Probability = weight;
            // The manager gets a plain pointer while the list below keeps ownership. The reward
            // itself stays in place when that list grows, so the pointer remains good.
            manager->_rewards.push_back(r.get());
            rewards.push_back(std::move(r));
        }
    }
    // The tags of the drawn slots ("-" for an empty one) for these draws.
    std::vector<std::string> Draw(std::initializer_list<int> percents) {
        // Replaces what an earlier Draw left unused, so leftovers can't shift the next result.
        draws.assign(percents);
        manager->GenerateOutput();
        std::vector<std::string> tags;
        for (const Reward* r : buffer.array) tags.push_back(r ? r->tag : "-");
        return tags;
    }
    using Tags = std::vector<std::string>;

    engine::Engine engine_;
    PrizeManager* manager = nullptr;
    RewardBuff buffer;
    GameSignal drawn;
    int signals = 0;
    std::deque<int> draws;
    std::vector<std::unique_ptr<Reward>> rewards;
};

TEST_F(PrizeDrawTest, WithRepeatsEachChestIsDrawnOnItsOwnByRunningSums) {
    manager->CanRepeatePrizes = true;
    // The expected tags fit sums taken from the smallest weight up, not in table order: A up to
    // 20, B up to 50, C up to 100. Z has no weight and must not win even a draw of 0.
    Table({{"C", 50}, {"A", 20}, {"B", 30}, {"Z", 0}});
    struct Case {
        int r;
        const char* tag;
    };
    // The draws sit on both sides of each limit, and a limit belongs to the lower reward: 20 is
    // still A, 21 is B.
    for (Case c : {Case{0, "A"}, {20, "A"}, {21, "B"}, {50, "B"}, {51, "C"}, {100, "C"}})
        EXPECT_EQ(Draw({c.r, c.r, c.r}), (Tags{c.tag, c.tag, c.tag})) << "draw " << c.r;
    // 35 lies above A's 20 and within B's 50. The C and A drawn before it don't change the sums.
    EXPECT_EQ(Draw({100, 0, 35}), (Tags{"C", "A", "B"}));
    // Six calls in the loop and one after it: one signal for each call, not for each slot.
    EXPECT_EQ(signals, 7);
}

TEST_F(PrizeDrawTest, WithRepeatsAnUnderweightTableLeavesHighDrawsEmpty) {
    manager->CanRepeatePrizes = true;
    Table({{"A", 20}, {"B", 30}});
    // The sums end at 50, so 50 still finds B while 51 and 100 find nothing.
    EXPECT_EQ(Draw({50, 51, 100}), (Tags{"B", "-", "-"}));
}

TEST_F(PrizeDrawTest, WithoutRepeatsOnlyTheLastDrawnWeightIsSpread) {
    // If B follows C, A weighs 20 + 30 = 50, so a last draw of 50 takes A and 51 leaves the slot
    // empty. The 25 that A had received from C no longer counts.
    Table({{"A", 20}, {"B", 30}, {"C", 50}});
    // The cases share one manager, so they also show that a call leaves the table and its weights
    // as they were for the next one.
    struct Case {
        std::initializer_list<int> draws;
        Tags tags;
    };
    // C first: A and B weigh 45 and 55; if A follows, B weighs 30 + 20 alone.
    for (const Case& c : {Case{{51, 45, 50}, {"C", "A", "B"}},
                          Case{{51, 45, 51}, {"C", "A", "-"}},
                          Case{{51, 100, 50}, {"C", "B", "A"}},
                          Case{{51, 46, 51}, {"C", "B", "-"}},
                          // A first: B and C weigh 40 and 60; after C, B weighs 30 + 50.
                          Case{{0, 100, 80}, {"A", "C", "B"}},
                          Case{{0, 100, 81}, {"A", "C", "-"}}})
        EXPECT_EQ(Draw(c.draws), c.tags);
}

TEST_F(PrizeDrawTest, WithoutRepeatsRewardsOfNoWeightFillTheLastSlotsInTableOrder) {
    // A holds the whole 100 and goes first. Z1 and Z2 are equal in weight, so only their place in
    // the table can order them.
    Table({{"Z1", 0}, {"A", 100}, {"Z2", 0}});
    EXPECT_EQ(Draw({100, 0, 0}), (Tags{"A", "Z1", "Z2"}));
}

TEST_F(PrizeDrawTest, WithoutRepeatsATableTooSmallLeavesEverySlotEmptyAndStillSignals) {
    // The weights do sum to 100, so only the count is short: two rewards for three slots.
    Table({{"A", 60}, {"B", 40}});
    // No number is scripted, because the manager must give up before it asks for one.
    EXPECT_EQ(Draw({}), (Tags{"-", "-", "-"}));
    EXPECT_EQ(signals, 1);
}

TEST(PrizeTableRules, TheDataCheckReportsEachBrokenTable) {
    kbtest::RegisterDataTypes();
    kbtest::ScratchDir root("kb_prize_rules");
    // The three weights make 100 together, while A and B alone make 90. The tables below rely on
    // both sums.
    root.Write("assets/A.json", R"({"type": "Reward", "tag": "a", "Probability": 60})");
    root.Write("assets/B.json", R"({"type": "Reward", "tag": "b", "Probability": 30})");
    root.Write("assets/C.json", R"({"type": "Reward", "tag": "c", "Probability": 10})");
    root.Write("assets/Buff.json", R"({"type": "RewardBuff"})");
    root.Write("assets/Drawn.json", R"({"type": "GameSignal"})");
    // Fills in the two references each manager here needs, so that the cases differ only in their
    // table fields. Those go last, after the comma.
    auto manager = [](const std::string& fields) {
        return R"({"type": "PrizeManager", "outBuff": {"asset": "assets/Buff"},
                   "NewRewardBufferAvailable": {"asset": "assets/Drawn"}, )" +
               fields + "}";
    };
    std::string ab = R"("_rewards": [{"asset": "assets/A"}, {"asset": "assets/B"}])";
    std::string abc = R"("_rewards": [{"asset": "assets/A"}, {"asset": "assets/B"}, {"asset": "assets/C"}])";
    // The good manager must add no line to the result. The three bad ones sit on a child object,
    // so the reported path has to lead through "children".
    root.Write("scenes/Prizes.json", R"({"roots": [{"name": "Good", "components": [)" + manager(abc) +
                                         R"(]}, {"name": "Holder", "children": [{"name": "Bad", "components": [)" +
                                         manager(R"("_rewards": [])") + "," + manager(ab) + "," +
                                         manager(ab + R"(, "CanRepeatePrizes": true)") + "]}]}]}");
    std::vector<std::string> lines;
    // Keeps only findings about the manager or its table, so other remarks on this bare project
    // don't matter.
    for (const engine::DataError& e : engine::CheckData(root.path()))
        if (e.ToString().find("PrizeManager") != std::string::npos || e.pointer.find("_rewards") != std::string::npos)
            lines.push_back(e.pointer + " " + e.expected + " / " + e.found);
    std::string bad = "/roots/1/children/0/components/";
    // An empty table is reported once, without a further line for its sum or its count. The third
    // manager has the same two rewards as the second but allows repeats, so only its sum is wrong.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         bad + "0/_rewards a reward table that is not empty (rewardNotEmpty) / []",
                         bad + "1/_rewards Probability values summing to 100 (probsCheck) / a sum of 90",
                         bad + "1/_rewards at least PrizesCardinality (3) rewards without CanRepeatePrizes "
                               "(rewardsArrayEnoughBig) / 2 rewards",
                         bad + "2/_rewards Probability values summing to 100 (probsCheck) / a sum of 90"}));
}

}  // namespace
