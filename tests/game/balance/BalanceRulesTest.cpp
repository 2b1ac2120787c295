// The rules of the curve on made-up first tries, and the expected coins of a reward draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/balance/BalanceReport.h"
#include "game/balance/EconomyPace.h"

namespace {

// `wins` of ten tries won at each level, in level order from 0.
std::vector<LevelRun> Campaign(const std::vector<int>& wins, bool challenge = false) {
    std::vector<LevelRun> runs;
    for (size_t level = 0; level < wins.size(); ++level)
        for (int seed = 1; seed <= 10; ++seed) {
            LevelRun r;
            r.challenge = challenge;
            r.level = int(level);
            r.seed = uint64_t(seed);
            r.finished = seed <= wins[level] || seed % 2 == 0;
            r.won = seed <= wins[level];
            r.cause = r.finished && !r.won ? "saw" : "";
            r.shots = 2;
            r.seconds = 3;
            r.magazine = 3;
            runs.push_back(r);
        }
    return runs;
}

TEST(BalanceRulesTest, EachRuleNamesTheLevelsThatBreakIt) {
    struct Case {
        const char* what;
        std::vector<int> wins;
        int perWorld;  // 1: only level 0 is held to world 1's floor
        std::vector<std::string> breaks;
    };
    const std::vector<Case> cases = {
        {"a gentle curve", {10, 10, 9, 8, 9, 8}, 15, {}},
        {"a dip of 30 points below both neighbours", {10, 10, 7, 10, 10}, 1, {"level 2"}},
        {"a dip below one neighbour only", {10, 10, 7, 7, 10}, 1, {}},
        {"the last level dips below its only neighbour", {10, 10, 10, 6}, 1, {"level 3"}},
        {"world 1 under 80 %", {10, 10, 7, 8}, 15, {"level 2"}},
        {"never won, and so also far below both neighbours", {10, 10, 5, 0, 5}, 1, {"level 3", "level 3"}},
    };
    for (const Case& c : cases) {
        BalanceReport report(Campaign(c.wins), c.perWorld);
        std::vector<std::string> names;
        for (const std::string& b : report.RuleBreaks()) names.push_back(b.substr(0, b.find(':')));
        EXPECT_EQ(names, c.breaks) << c.what;
    }
    // Past world 1 only the dips and zeros count.
    BalanceReport laterWorld(Campaign({10, 10, 6, 6, 6}), 2);
    EXPECT_TRUE(laterWorld.RuleBreaks().empty());
}

TEST(BalanceRulesTest, LossesAreCountedByCauseAndMeansTakeOnlyTheWins) {
    std::vector<LevelRun> runs = Campaign({6});
    runs[6].shots = 12;  // a lost try's shots do not count
    runs[9].cause = "";   // seed 10 lost with no death: the bot gave the level up
    BalanceReport report(runs, 15);
    ASSERT_EQ(report.levels().size(), 1u);
    const BalanceReport::LevelStats& s = report.levels()[0];
    EXPECT_EQ(s.wins, 6);
    EXPECT_DOUBLE_EQ(s.meanShots, 2);
    EXPECT_EQ(s.losses.at("saw"), 1);  // seed 8 died
    EXPECT_EQ(s.losses.at(BalanceReport::kGivenUp), 1);
    EXPECT_EQ(s.losses.at(BalanceReport::kNoResult), 2);
    EXPECT_NE(report.Markdown("c.svg").find("| level 0 | 1 | 6/10 | 60 % | 2.0 / 3 | 3.0 | given up 1, no result 2, saw 1 |"),
              std::string::npos);
}

TEST(BalanceRulesTest, TheExpectedDrawFollowsTheWalletsWeightedDraw) {
    // Sorted as 50 (40) then 10 (60): draws 0-40 give 50, 41-100 give 10.
    EXPECT_NEAR(EconomyPace::ExpectedDraw({{10, 60}, {50, 40}}), (41 * 50 + 60 * 10) / 101.0, 1e-9);
    // Weights short of 100 leave the highest draws without a prize.
    EXPECT_NEAR(EconomyPace::ExpectedDraw({{30, 50}}), 51 * 30 / 101.0, 1e-9);
    EXPECT_EQ(EconomyPace::ExpectedDraw({}), 0);
}

}  // namespace
