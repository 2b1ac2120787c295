// The bot on the real game scene, over levels written for the test: a level it wins only by
// jumping (a wall hides the enemy from the start), a level it cannot win (given up and
// restarted), the two tutorial levels played their way, and the line it prints.
#include <gtest/gtest.h>

#include <regex>

#include "tests/game/autoplay/BotRun.h"

namespace {

using bottest::Attempt;
using bottest::LevelDataRoot;
using bottest::PlayOnce;

std::string Lines(const Attempt& a) {
    std::string all;
    for (const std::string& l : a.lines) all += l + "\n";
    return all;
}

class BotLevelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root = bottest::NewBotLevelsRoot(); }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }
    static inline LevelDataRoot* root = nullptr;
};

TEST_F(BotLevelTest, WinsTheWallLevelByJumpingOverTheWall) {
    Attempt a = PlayOnce(root->path(), 2, false, 60);
    ASSERT_TRUE(a.finished) << "no result within a minute of game time; " << Lines(a);
    EXPECT_TRUE(a.result.won);
    EXPECT_EQ(a.result.level, 2);
    EXPECT_GE(a.result.shots, 2) << "a jump, then the shot";
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(a.lines[0], std::regex(R"(level 2: won, shots \d+, seconds \d+\.\d)"))) << a.lines[0];
}

// No kill for minutes: the bot restarts the level from the pause menu, which counts as a lost
// attempt, and plays the restarted level (a second attempt follows).
TEST_F(BotLevelTest, RestartsALevelWithNoKillForMinutesFromThePauseMenu) {
    const float giveUp = AutoplayBot::kGiveUpSeconds;
    Attempt a = PlayOnce(root->path(), 3, false, 2 * giveUp + 60, 1, 2);
    ASSERT_EQ(a.results.size(), 2u) << "two attempts given up; " << Lines(a);
    for (const AutoplayBot::Result& r : a.results) {
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.level, 3);
        EXPECT_NEAR(r.seconds, giveUp, 5.0) << "given up after the minutes with no kill, not killed";
    }
}

TEST_F(BotLevelTest, PlaysBothTutorialLevelsTheirWay) {
    for (int level : {0, 1}) {
        Attempt a = PlayOnce(root->path(), level, false, 60);
        ASSERT_TRUE(a.finished) << "tutorial level " << level;
        EXPECT_TRUE(a.result.won) << "tutorial level " << level;
    }
}

}  // namespace
