// The tap-to-start hand's trace: silent by default, and with the print switch on it tells an
// early touch (held until the guard time ends) from the hide that follows.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/PrintMachineHandler.h"
#include "tests/support/GameScene.h"

namespace {

std::vector<std::string> TutorialLines(const kbtest::HeadlessGame& game) {
    std::vector<std::string> out;
    for (const std::string& line : game.log().lines())
        if (line.find("KUI:") != std::string::npos && line.find("TUTORIAL") != std::string::npos) out.push_back(line);
    return out;
}

TEST(TutorialHandTest, PrintsShowTheEarlyTouchAndTheHideOnlyWhenSwitchedOn) {
    for (bool printOn : {false, true}) {
        PrintMachineHandler::printON = printOn;
        kbtest::HeadlessGame game;
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        game.Frames(1);
        game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));  // inside the guard time
        game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));  // a second touch is not taken
        game.Seconds(0.6f);
        std::vector<std::string> lines = TutorialLines(game);
        PrintMachineHandler::printON = false;
        if (!printOn) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        // The start screen is asked for before and after the level's set-up: the last show counts.
        ASSERT_GE(lines.size(), 4u) << ::testing::PrintToString(lines);
        lines.erase(lines.begin(), lines.end() - 4);
        EXPECT_NE(lines[0].find("KUI:ACTION:TUTORIAL:show"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("<color=red>KUI:TUTORIAL:hide cannot call</color>"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find("KUI:TUTORIAL:user interacted"), std::string::npos) << lines[2];
        EXPECT_NE(lines[3].find("KUI:ACTION:TUTORIAL:hide"), std::string::npos) << lines[3];
    }
}

}  // namespace
