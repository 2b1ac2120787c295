// The challenge's popups on the game scene, driven by taps on their buttons: the offer after a
// challenge-offer level (play it or go on), and the popups that end a won or lost challenge
// and bring the game back to its saved level.
#include <gtest/gtest.h>

#include <string>

#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/ChallengeScreen.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

// Each test starts the game at the offer level, forces the state that follows a completed level,
// and then goes on by tapping the popups' buttons. The helpers form a chain: closing the complete
// screen brings up the offer, PlayChallenge accepts it and waits for the challenge level, and
// NextLevelSetUp is the wait shared by each level change. State is read through the game's
// singletons, so these accessors are meaningful only once the fixture has started the game.
GameManager* Game() { return GameManager::Instance(); }
engine::SceneObject* BuiltLevel() { return LevelManager::Instance()->templateLevelManager->InstantiatedLevel(); }
bool InChallenge() { return Game()->challengeMode->Value(); }

class ChallengeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, kOfferLevel));
        // The player has to be on the platform before a test moves the game on.
        ASSERT_TRUE(game.FramesUntil([] { return PlayerController::Instance->_onPlatform; }));
    }
    KUI::ChallengeScreen* Screen(const char* name) {
        engine::SceneObject* o = game.Find(name);
        // Null stands both for a missing object and for one without the screen component.
        return o ? o->Get<KUI::ChallengeScreen>() : nullptr;
    }
    void TapButton(const char* screen, const char* button) {
        engine::SceneObject* b = game.Find(screen)->FindDeep(button);
        // The button must exist and be active in the hierarchy before its screen position is used.
        // A failed ASSERT returns from this helper only, which is also why the helper returns
        // void.
        ASSERT_TRUE(b && b->activeInHierarchy()) << screen << "/" << button;
        game.Tap(kbtest::ScreenCenterOf(b));
    }
    // The offer is up after the complete screen of the first challenge-offer level closes.
    void CloseCompleteScreenOfTheOfferLevel() {
        // The level is not played here. The index and the status are set as if it had just been
        // won, and then the slot of the win screen's continue button is raised by hand.
        LevelManager::Instance()->templateLevelManager->currLevelIndex = kOfferLevel;
        Game()->status = Status::Celebrating;
        KUI::KUIActions::WinContinueButtonPressedAction.Raise();
        game.Frames(1);
    }
    // Runs until the next level has been set up (the level set-up signals it).
    bool NextLevelSetUp() {
        bool setUp = false;
        using Korvel::LevelManagement::LevelLoadManager;
        // The handler captures a local by reference, so it has to be removed before this method
        // returns, also when the wait fails.
        engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
        bool ok = game.FramesUntil([&] { return setUp; });
        LevelLoadManager::OnLevelLoaded.Remove(token);
        return ok;
    }
    void PlayChallenge() {
        CloseCompleteScreenOfTheOfferLevel();
        TapButton("ChallengeOffer", "ButtonContinue");
        ASSERT_TRUE(NextLevelSetUp());
        ASSERT_TRUE(InChallenge());
        // The steps depend on each other: the level must be set up, then the player must stand on
        // the platform, and only then does a tap on the hand start play, which the last wait
        // confirms.
        ASSERT_TRUE(game.FramesUntil([] { return PlayerController::Instance->_onPlatform; }));
        game.Seconds(0.5f);
        game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
        ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::Playing; }, 10));
    }

    static constexpr int kOfferLevel = 7;
    kbtest::HeadlessGame game;
};

TEST_F(ChallengeScreensTest, TheOfferWaitsForTheChoiceAndNoThanksGoesOnToTheNextLevel) {
    ASSERT_NE(Screen("ChallengeOffer"), nullptr);
    EXPECT_FALSE(Screen("ChallengeOffer")->shown());
    CloseCompleteScreenOfTheOfferLevel();
    EXPECT_EQ(Game()->status, Status::ChallengeOffer);
    EXPECT_TRUE(Screen("ChallengeOffer")->shown());
    // The built level is remembered by address, so a reload during the next second would show as a
    // different object.
    engine::SceneObject* before = BuiltLevel();
    game.Seconds(1);
    EXPECT_EQ(BuiltLevel(), before) << "nothing loads while the offer is up";

    TapButton("ChallengeOffer", "ButtonNoThanks");
    EXPECT_FALSE(Screen("ChallengeOffer")->shown());
    ASSERT_TRUE(NextLevelSetUp());
    EXPECT_FALSE(InChallenge());
}

TEST_F(ChallengeScreensTest, AWonOrLostChallengeEndsOnItsPopupAndReturnsToTheSavedLevel) {
    // Both endings run in one game. The second round starts from the level the first one returned
    // to, which is why each round ends by waiting for that level's set-up.
    for (bool won : {true, false}) {
        // Read before the challenge is played, because finishing it moves the saved index on.
        int savedIndex = SaveManager::Instance()->gameData->LastChallengeIndex;
        PlayChallenge();
        const char* ending = won ? "ChallengeComplete" : "ChallengeFailed";
        if (won) {
            // One kill for each point of the score target wins the challenge.
            for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
        } else {
            PlayerController::Instance->Die();
        }
        ASSERT_TRUE(game.FramesUntil([&] { return Screen(ending)->shown(); }, 600)) << ending;
        // The popup of the other ending must stay hidden, so an ending that showed both would fail
        // here.
        EXPECT_FALSE(Screen(won ? "ChallengeFailed" : "ChallengeComplete")->shown());
        EXPECT_FALSE(game.Find(ending)->FindDeep("ButtonNoThanks")->activeInHierarchy()) << "one way on";
        game.Seconds(1);  // a popup takes taps once laid out
        TapButton(ending, "ButtonContinue");
        EXPECT_FALSE(Screen(ending)->shown());
        EXPECT_FALSE(InChallenge()) << ending;
        int count = LevelManager::Instance()->ChallengeLevelsCardinality();
        // The index wraps at the number of challenge levels: with 5 of them, a saved 4 is followed
        // by (4 + 1) % 5 = 0. A lost challenge moves it on just like a won one.
        EXPECT_EQ(SaveManager::Instance()->gameData->LastChallengeIndex, (savedIndex + 1) % count)
            << "the next challenge is the next one";
        ASSERT_TRUE(NextLevelSetUp()) << ending;
    }
}

}  // namespace
