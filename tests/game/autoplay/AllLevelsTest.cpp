// The bot over every level of the game's level list and every challenge level, headless on the
// virtual clock: each must be won within kMaxAttempts attempts (an attempt after a loss starts
// a fresh game with another seed). Each case prints the level's line, e.g.
//     level 4: won in attempt 2 of 5, win rate 1/2
// KB_BOT_DATA_ROOT plays another data root (a level set in the making); KB_BOT_EVERY_ATTEMPT=1
// plays all kMaxAttempts attempts of each level, for a fuller win rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/autoplay/BotRun.h"

namespace {

constexpr int kMaxAttempts = 5;
constexpr float kAttemptGameSeconds = 300;  // past the bot's give-up, which ends a hopeless attempt

struct LevelCase {
    int level = 0;
    bool challenge = false;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << (c.challenge ? "challenge " : "level ") << c.level; }

std::filesystem::path DataRoot() {
    const char* root = std::getenv("KB_BOT_DATA_ROOT");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(KB_SOURCE_DATA_DIR);
}

std::vector<LevelCase> Cases() {
    std::vector<LevelCase> cases;
    int normal = bottest::LevelCount(DataRoot(), "assets/levels/Levels.json");
    int challenge = bottest::LevelCount(DataRoot(), "assets/levels/ChallengeLevels.json");
    for (int i = 0; i < normal; ++i) cases.push_back({i, false});
    for (int i = 0; i < challenge; ++i) cases.push_back({i, true});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return (info.param.challenge ? "Challenge" : "Level") + std::to_string(info.param.level);
}

class AllLevelsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AllLevelsTest, IsWonByTheBotWithinTheAttempts) {
    const LevelCase c = GetParam();
    bool everyAttempt = std::getenv("KB_BOT_EVERY_ATTEMPT") != nullptr;
    std::string name = std::string(c.challenge ? "challenge " : "level ") + std::to_string(c.level);
    int wins = 0, played = 0, firstWin = 0;
    std::string history;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        bottest::Attempt a =
            bottest::PlayOnce(DataRoot(), c.level, c.challenge, kAttemptGameSeconds, uint64_t(attempt));
        if (!a.playable) GTEST_SKIP() << name << " has stand-in enemies that no shot can kill";
        ++played;
        for (const std::string& line : a.lines) history += "  " + line + "\n";
        if (!a.finished) history += "  (no result in " + std::to_string(int(kAttemptGameSeconds)) + " s)\n";
        if (a.finished && a.result.won) {
            ++wins;
            if (!firstWin) firstWin = attempt;
            if (!everyAttempt) break;
        }
    }
    std::printf("%s: %s, win rate %d/%d\n%s", name.c_str(),
                firstWin
                    ? ("won in attempt " + std::to_string(firstWin) + " of " + std::to_string(kMaxAttempts)).c_str()
                    : "never won",
                wins, played, history.c_str());
    EXPECT_GT(wins, 0) << name << " was not won in " << kMaxAttempts << " attempts:\n" << history;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AllLevelsTest, ::testing::ValuesIn(Cases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AllLevelsTest);

}  // namespace
