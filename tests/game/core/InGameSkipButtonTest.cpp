// The in-play skip button on the game scene: from level 3 on it comes in a set time after play
// starts, only if the level is still being played, goes out when the level ends, and a tap on
// it skips the level through the rewarded-video gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/InGameSkipLevelButtonController.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/player/PlayerController.h"
#include "game/services/KanalyticsManager.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

GameManager* Game() { return GameManager::Instance(); }
InGameSkipLevelButtonController* Skip() { return GameUIManager::Instance()->InGameSkipButton.Get(); }
engine::SceneObject* SkipButton() { return Skip()->button->sceneObject(); }
// On screen: active and drawn (the animator fades it in and out).
bool SkipVisible() {
    const engine::UIGroup* g = SkipButton()->Get<engine::UIGroup>();
    return SkipButton()->activeInHierarchy() && g && g->alpha > 0.5f;
}
float Delay() { return Game()->settings->InGameSkipButtonSeconds; }

class InGameSkipButtonTest : public ::testing::Test {
protected:
    void Start(int level) {
        ASSERT_TRUE(kbtest::StartGameAt(game, level));
        ASSERT_NE(GameUIManager::Instance()->InGameSkipButton.Get(), nullptr) << "the scene wires the button";
        suggested = Korvel::Analytics::KanalyticsManager::OnDesigEvent.Add([this](const std::string& id) {
            if (id.rfind("Rewarded:InGameSkip:Suggested:", 0) == 0) events.push_back(id);
        });
    }
    void TearDown() override { Korvel::Analytics::KanalyticsManager::OnDesigEvent.Remove(suggested); }
    // Play with a player the enemies cannot kill, so the level lasts past the delay.
    void Play(int level) {
        Start(level);
        ASSERT_TRUE(kbtest::TapToPlay(game));
        PlayerController::Instance->canDie = false;
    }

    kbtest::HeadlessGame game;
    engine::SlotToken suggested = 0;
    std::vector<std::string> events;
};

TEST_F(InGameSkipButtonTest, FromLevelThreeTheButtonComesInAfterTheDelayOfPlay) {
    Play(3);
    game.Seconds(Delay() - 0.5f);
    EXPECT_FALSE(SkipButton()->activeInHierarchy()) << "not before the delay";
    game.Seconds(1.0f);
    EXPECT_TRUE(Skip()->Showed());
    EXPECT_TRUE(SkipVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:InGameSkip:Suggested:Level_3"}));
}

// Levels 0 and 1 start play with their first tutorial shot; the start signal is raised here
// as that shot raises it.
TEST(InGameSkipButtonLevelsTest, TheButtonNeverShowsInTheFirstThreeLevels) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        kbtest::HeadlessGame fresh;
        ASSERT_TRUE(kbtest::StartGameAt(fresh, level));
        if (Game()->status == Status::MainMenu)
            ASSERT_TRUE(kbtest::TapToPlay(fresh));
        else
            Game()->GameStarted->Raise();
        ASSERT_EQ(Game()->status, Status::Playing);
        fresh.Seconds(Delay() + 2);
        EXPECT_FALSE(SkipButton()->activeInHierarchy());
        EXPECT_FALSE(Skip()->Showed());
    }
}

TEST_F(InGameSkipButtonTest, ALevelThatEndsBeforeTheDelayNeverShowsIt) {
    Play(4);
    game.Seconds(Delay() / 2);
    PlayerController::Instance->canDie = true;
    PlayerController::Instance->Die();
    ASSERT_TRUE(PlayerController::Instance->dead);
    game.Seconds(Delay());
    EXPECT_FALSE(SkipButton()->activeInHierarchy());
    EXPECT_TRUE(events.empty());
}

TEST_F(InGameSkipButtonTest, TheShownButtonGoesOutWhenTheLevelIsWon) {
    Play(4);
    game.Seconds(Delay() + 0.5f);
    ASSERT_TRUE(SkipVisible());
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    game.Seconds(1);
    EXPECT_FALSE(Skip()->Showed());
    EXPECT_FALSE(SkipVisible());
}

TEST_F(InGameSkipButtonTest, ATapSkipsTheLevelAndHidesTheButton) {
    Play(4);
    Game()->adsON = false;
    game.Seconds(Delay() + 1);
    game.Tap(kbtest::ScreenCenterOf(SkipButton()));
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Celebrating);
    EXPECT_FALSE(Skip()->Showed());
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, 5);
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
    EXPECT_EQ(LevelManager::Instance()->Current(), 5);
    EXPECT_FALSE(SkipVisible());
}

TEST_F(InGameSkipButtonTest, NoSkipIsOfferedInAChallenge) {
    ASSERT_TRUE(kbtest::StartChallengeAt(game, 0));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    game.Seconds(Delay() + 1);
    EXPECT_FALSE(SkipButton()->activeInHierarchy());
}

}  // namespace
