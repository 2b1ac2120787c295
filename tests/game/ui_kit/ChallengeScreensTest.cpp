// The challenge's screens on the game scene, driven by taps on their buttons: the offer after
// a challenge-offer level (play it or go on), the won challenge with its coin reward, the lost
// one, and the way back to the saved level with the next challenge lined up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/ChallengeScreen.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/UIChallenge.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

GameManager* Game() { return GameManager::Instance(); }
bool InChallenge() { return Game()->challengeMode->Value(); }
GameData& Record() { return *SaveManager::Instance()->gameData; }
// Challenge indices wrap at this count: the one after `last` is (last + 1) % count, so with 10
// challenges 9 is followed by 0.
int ChallengeCount() { return LevelManager::Instance()->ChallengeLevelsCardinality(); }

// Each test starts on the offer level with the player standing on a platform, and records the
// amounts raised through AddCoinsAction. The helpers are chained: close the complete screen,
// accept the offer, play, then go back to the levels.
class ChallengeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, kOfferLevel));
        ASSERT_TRUE(game.FramesUntil([] { return PlayerController::Instance->_onPlatform; }));
        // Registered only after the level is up, so amounts raised during loading are not
        // recorded.
        coins = KUI::KUIActions::AddCoinsAction.Add([this](int n) { granted.push_back(n); });
    }
    // The action is static and outlives the fixture, while the listener holds `this`. Left
    // registered, it would push into a destroyed vector on the next raise.
    void TearDown() override { KUI::KUIActions::AddCoinsAction.Remove(coins); }

    // Gives null when the scene has no object of that name.
    KUI::ChallengeScreen* Screen(const char* name) {
        engine::SceneObject* o = game.Find(name);
        return o ? o->Get<KUI::ChallengeScreen>() : nullptr;
    }
    engine::SceneObject* Button(const char* screen, const char* button) {
        return game.Find(screen)->FindDeep(button);
    }
    void TapButton(const char* screen, const char* button) {
        engine::SceneObject* b = Button(screen, button);
        // A hidden button is reported by name here, instead of the tap landing on whatever else
        // lies at that point. ASSERT_TRUE leaves only this helper, not the test that called it.
        ASSERT_TRUE(b && b->activeInHierarchy()) << screen << "/" << button;
        game.Tap(kbtest::ScreenCenterOf(b));
        game.Frames(1);
    }
    // The complete screen of `level` closed, as its continue button does.
    void CloseCompleteScreenOf(int level) {
        // Puts the game in the state a win leaves, without playing the level. Level index, saved
        // record and status must be in place before the raise, because what follows the continue
        // button depends on them.
        LevelManager::Instance()->templateLevelManager->currLevelIndex = level;
        Record().LastUnlockedLevel = level + 1;  // what the win stored
        Game()->status = Status::Celebrating;
        KUI::KUIActions::WinContinueButtonPressedAction.Raise();
        game.Frames(1);
    }
    // Runs until the next level has been set up (the level set-up signals it).
    bool NextLevelSetUp() {
        bool setUp = false;
        using Korvel::LevelManagement::LevelLoadManager;
        engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
        bool ok = game.FramesUntil([&] { return setUp && Game()->status == Status::MainMenu; });
        // The listener refers to the local `setUp`, so it has to go before the function returns,
        // also when the wait has failed.
        LevelLoadManager::OnLevelLoaded.Remove(token);
        return ok;
    }
    // Takes the game from the closed complete screen into a running challenge: offer accepted,
    // challenge level set up, player on a platform, first tap done.
    void AcceptTheOffer() {
        CloseCompleteScreenOf(kOfferLevel);
        game.Seconds(0.5f);  // the screen takes taps once its show has played
        TapButton("ChallengeOffer", "ButtonAcceptChallenge");
        ASSERT_TRUE(NextLevelSetUp());
        ASSERT_TRUE(InChallenge());
        ASSERT_TRUE(game.FramesUntil([] { return PlayerController::Instance->_onPlatform; }));
        ASSERT_TRUE(kbtest::TapToPlay(game));
    }
    // Leaves a challenge screen by its button. The challenge flag and the stored index are checked
    // before the wait, so the tap itself must have settled them; the saved level, 8, is checked
    // once it is set up.
    void BackToTheLevels(const char* screen, const char* button, int playedIndex) {
        TapButton(screen, button);
        EXPECT_FALSE(Screen(screen)->shown());
        EXPECT_FALSE(InChallenge());
        EXPECT_EQ(Record().LastChallengeIndex, playedIndex) << "the challenge just played";
        ASSERT_TRUE(NextLevelSetUp());
        EXPECT_EQ(LevelManager::Instance()->Current(), kOfferLevel + 1) << "the saved level";
        EXPECT_FALSE(Screen("ChallengeOffer")->shown());
        // Level 8 opens with a video tutorial; the player skips it.
        Korvel::VideoTutorial::VideoTutorialManager::OnHideVideo.Raise();
        ASSERT_TRUE(game.FramesUntil([] { return !Korvel::VideoTutorial::VideoTutorialManager::isActive; }, 120));
    }

    static constexpr int kOfferLevel = 7;
    kbtest::HeadlessGame game;
    // TearDown runs even when SetUp stops at a failed assertion, and then passes this 0.
    engine::SlotToken coins = 0;
    std::vector<int> granted;
};

TEST_F(ChallengeScreensTest, TheOfferFollowsEveryFifthLevelFromTheSeventh) {
    struct Case {
        int level;
        bool offered;
    };
    // Levels 7, 12 and 17 lie five apart; 8 is the case without an offer.
    for (Case c : {Case{8, false}, Case{7, true}, Case{12, true}, Case{17, true}}) {
        SCOPED_TRACE("after level " + std::to_string(c.level));
        CloseCompleteScreenOf(c.level);
        EXPECT_EQ(Game()->status == Status::ChallengeOffer, c.offered);
        EXPECT_EQ(Screen("ChallengeOffer")->shown(), c.offered);
        if (!c.offered) {
            // Without an offer the next level loads at once. It has to finish before the next case
            // overwrites the level index and the status.
            ASSERT_TRUE(NextLevelSetUp());
        }
        // Puts the screen away so that the next case does not find it still shown.
        Screen("ChallengeOffer")->Hide();
    }
}

TEST_F(ChallengeScreensTest, TheOfferShowsTheRewardAndWaitsAndNoThanksGoesOnWithTheNextChallengeLinedUp) {
    EXPECT_FALSE(Screen("ChallengeOffer")->shown());
    CloseCompleteScreenOf(kOfferLevel);
    ASSERT_TRUE(Screen("ChallengeOffer")->shown());
    EXPECT_TRUE(Button("ChallengeOffer", "Badge")->activeInHierarchy());
    EXPECT_EQ(Button("ChallengeOffer", "CoinsText")->Get<engine::Text>()->text,
              std::to_string(Game()->settings->CoinsChallengeReward));
    // The same level object after a second means that no other level was instantiated behind the
    // offer.
    engine::SceneObject* before = LevelManager::Instance()->templateLevelManager->InstantiatedLevel();
    game.Seconds(1);
    EXPECT_EQ(LevelManager::Instance()->templateLevelManager->InstantiatedLevel(), before)
        << "nothing loads while the offer is up";

    // Read before the tap, which moves the index on. Declining uses up the challenge just as
    // playing it does.
    int last = Record().LastChallengeIndex;
    BackToTheLevels("ChallengeOffer", "ButtonDeclineChallenge", (last + 1) % ChallengeCount());
    EXPECT_TRUE(granted.empty());
}

TEST_F(ChallengeScreensTest, AWonChallengePaysItsCoinsOnceBeforeTheWayOnAndTheIndexWraps) {
    // With 10 challenges this stores 8, so the first offer plays 9 and the second one wraps to 0.
    Record().LastChallengeIndex = ChallengeCount() - 2;  // the last challenge comes next
    kbtest::SignalLog sources;
    UIChallenge* reward = game.Find("ChallengeComplete")->Get<UIChallenge>();
    ASSERT_NE(reward, nullptr);
    sources.Watch(reward->OnSource, "source");
    AcceptTheOffer();
    // Drops the amounts recorded on the way in, so the later comparisons see only what the
    // challenge pays.
    granted.clear();
    // The target is read after the challenge level is set up, so the loop makes as many kills as
    // this level asks for.
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    ASSERT_TRUE(game.FramesUntil([&] { return Screen("ChallengeComplete")->shown(); }, 900));
    EXPECT_FALSE(Button("ChallengeComplete", "ButtonChallengeContinue")->activeInHierarchy())
        << "no way on before the coins";
    EXPECT_TRUE(granted.empty());

    // The payment waits for delayShowCoins after the screen is shown; the extra 0.1 s carries the
    // test just past it.
    game.Seconds(reward->delayShowCoins + 0.1f);
    EXPECT_EQ(granted, (std::vector<int>{500}));
    EXPECT_EQ(sources.Count("source"), 1);
    EXPECT_EQ(reward->coinsEarned->Value(), 500) << "the amount goes with the source event";
    EXPECT_EQ(reward->paramsList->Get(1), "challengeComplete");
    EXPECT_EQ(Button("ChallengeComplete", "CoinsText")->Get<engine::Text>()->text, "+500");

    BackToTheLevels("ChallengeComplete", "ButtonChallengeContinue", ChallengeCount() - 1);
    AcceptTheOffer();
    EXPECT_EQ(LevelManager::Instance()->templateLevelManager->InstantiatedLevel()->name(),
              "Challenge_0") << "after the last challenge, the first";
    // Checked again after a second challenge has been entered, so neither the way back nor the new
    // start may have paid a second time.
    EXPECT_EQ(granted, (std::vector<int>{500})) << "paid once";
}

TEST_F(ChallengeScreensTest, ALostChallengeEndsOnTheFailedScreenAndGoesBackWithoutCoins) {
    int last = Record().LastChallengeIndex;
    // No kills are made after this, so the challenge can only end through the death below.
    AcceptTheOffer();
    PlayerController::Instance->Die();
    ASSERT_TRUE(game.FramesUntil([&] { return Screen("ChallengeFailed")->shown(); }, 600));
    EXPECT_FALSE(Screen("ChallengeComplete")->shown());
    game.Seconds(1);
    BackToTheLevels("ChallengeFailed", "ButtonChallengeFailedContinue", (last + 1) % ChallengeCount());
    // The list need not be empty; only the challenge's own amount of 500 is ruled out.
    for (int n : granted) EXPECT_NE(n, 500);
}

}  // namespace
