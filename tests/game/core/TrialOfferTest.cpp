// The offer to try a gun made during play: when it is made and when never, on the real game
// scene with the player at rest in play.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/GunsManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using Status = GameManager::Status;

GameManager* Game() { return GameManager::Instance(); }
GameData& Record() { return *SaveManager::Instance()->gameData; }

// A missing player counts as not at rest, so FramesUntil can poll this while the scene is still
// coming up. Standing on a platform is not enough: the speed must be at or below the rest limit
// too.
bool PlayerAtRest() {
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->_onPlatform && p->Velocity().Length() <= PlayerController::kRestSpeed;
}

class TrialOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1);
        // Level 2 is the lowest level with an offer, so the offer's delay is already running once
        // the tests begin.
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        ASSERT_TRUE(game.FramesUntil(PlayerAtRest));
        ASSERT_TRUE(kbtest::TapToPlay(game));
        PlayerController::Instance->canDie = false;  // the level's shooters may not end the wait
        offers.Watch(Game()->OnShowUIGunTry, "try");
    }
    // The time scale is global and an offer leaves it at 0, which would otherwise carry over into
    // the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // The offer's delay and a second more, in game time, or until the offer freezes the game.
    void WaitPastTheOffer() {
        // The deadline is in game time, which stands still once an offer sets the time scale to 0.
        // The count therefore has to end the wait in that case, and the frame limit ends it if
        // neither happens. An offer already in the log ends the wait at once, so clear the log
        // before waiting for a new one.
        double until = engine::Time::timeAsDouble() + Game()->settings->InGameTrialOfferSeconds + 1.0;
        game.FramesUntil([&] { return offers.Count("try") > 0 || engine::Time::timeAsDouble() >= until; }, 20000);
    }

    // Declared before the log, so the log is destroyed first, while the game it listens to still
    // exists.
    HeadlessGame game;
    kbtest::SignalLog offers;
};

TEST_F(TrialOfferTest, TheOfferIsMadeInLevels2To14OnlyAndNeverAgainstTheRules) {
    // The defaults describe ordinary play with nothing against an offer except the level, so each
    // row names only what it changes.
    struct Case {
        const char* name;
        int level;
        bool challenge = false;
        bool trial = false;
        bool unlocked = false;
        int skips = 0;
        Status status = Status::Playing;
        bool offered = false;
    };
    // The rows sit on both sides of each limit: levels 2 and 14 get the offer while 1 and 15 do
    // not, and one refusal still allows it while two end it.
    const Case cases[] = {
        {.name = "level 2", .level = 2, .offered = true},
        {.name = "level 14", .level = 14, .offered = true},
        {.name = "one refusal", .level = 8, .skips = 1, .offered = true},
        {.name = "level 0", .level = 0},
        {.name = "level 1", .level = 1},
        {.name = "level 15", .level = 15},
        {.name = "level 40", .level = 40},
        {.name = "challenge", .level = 5, .challenge = true},
        {.name = "during a trial", .level = 5, .trial = true},
        {.name = "try gun unlocked", .level = 5, .unlocked = true},
        {.name = "two refusals", .level = 5, .skips = 2},
        {.name = "won, not in play", .level = 5, .status = Status::Wait_for_player_stop},
    };
    // A reference, so the loop changes the level number the rules read without loading another
    // level.
    auto& levelIndex = LevelManager::Instance()->templateLevelManager->currLevelIndex;
    int trialIndex = GunsManager::Instance()->IndexByGun(GunsManager::Instance()->TrialGun);
    // The index is cast to size_t below, where a negative one would turn into a huge position.
    ASSERT_GE(trialIndex, 0);
    for (const Case& c : cases) {
        Game()->StopRoutine(Game()->trialOfferRoutine);  // the one play started
        offers.Clear();
        engine::Time::SetTimeScale(1);
        levelIndex = c.level;
        Game()->challengeMode->SetValue(c.challenge);
        GunsManager::Instance()->SetTrialMode(c.trial);
        Record().GunDataList[size_t(trialIndex)].Unlocked = c.unlocked;
        // Set anew for each case because refusing an offer raises it. Otherwise the refusals after
        // levels 2 and 14 would already make two and block the third case.
        Game()->nSkips = c.skips;
        Game()->status = c.status;

        // The handle is stored where play keeps it, so the next pass can stop this routine before
        // starting its own.
        Game()->trialOfferRoutine = Game()->StartRoutine(Game()->TrialOfferRoutine());
        WaitPastTheOffer();
        EXPECT_EQ(offers.Count("try"), c.offered ? 1 : 0) << c.name;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.offered ? 0.0f : 1.0f) << c.name;
        if (c.offered) Game()->RefuseTrialAction();
    }
    Game()->challengeMode->SetValue(false);
}

TEST_F(TrialOfferTest, RefusingUnfreezesTheGameAndTwoRefusalsEndTheOffers) {
    WaitPastTheOffer();
    ASSERT_EQ(offers.Count("try"), 1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    game.Frames(30);
    game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonNoThanksTry")));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Game()->nSkips, 1);
    WaitPastTheOffer();
    EXPECT_EQ(offers.Count("try"), 1) << "one offer a level";

    // Refusing while the game runs at another speed leaves that speed alone.
    engine::Time::SetTimeScale(0.5f);
    // Called directly, as no offer is up to tap on. The refusal still counts, but only a frozen
    // game has its speed set back to 1.
    Game()->RefuseTrialAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(Game()->nSkips, 2);
    engine::Time::SetTimeScale(1);

    offers.Clear();
    Game()->StartGame();  // the level again, and play
    // The status is awaited first, because the player may still be at rest from the play that is
    // ending.
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
    ASSERT_TRUE(game.FramesUntil(PlayerAtRest));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    PlayerController::Instance->canDie = false;
    WaitPastTheOffer();
    // Level 2 would normally bring an offer, so none here shows that the two refusals were
    // remembered through the restart.
    EXPECT_EQ(offers.Count("try"), 0);
}

TEST_F(TrialOfferTest, NoOfferOutlivesALostLevel) {
    PlayerController::Instance->canDie = true;
    PlayerController::Instance->Die();
    ASSERT_TRUE(PlayerController::Instance->dead);
    // With the status still Playing, a check of the status alone could not hold the offer back, so
    // something else has to end it when the player dies.
    ASSERT_EQ(Game()->status, Status::Playing) << "a lost level keeps the status";
    WaitPastTheOffer();
    EXPECT_EQ(offers.Count("try"), 0) << "no offer over the level lost screen";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
