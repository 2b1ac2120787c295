// The trial gun on the real game scene, through its panels as a player taps them: the try
// offer made during play, the trial level, the keep offer on the next start screen, and the
// refusals.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/UITrial.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/GunBase.h"
#include "game/player/input/InputManager.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using Status = GameManager::Status;

GameManager* Game() { return GameManager::Instance(); }
GunsManager* Guns() { return GunsManager::Instance(); }
GameData& Record() { return *SaveManager::Instance()->gameData; }
UITrial* Panels() { return engine::FindFirst<UITrial>(); }

std::string GunInHand() {
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->gunController ? p->gunController->sceneObject()->name() : "";
}

bool PlayerAtRest() {
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->_onPlatform && p->Velocity().Length() <= PlayerController::kRestSpeed;
}

class UITrialTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::SetTimeScale(1); }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Level `level` in play, the player at rest, the try offer up (a real wait of the offer's delay).
    void PlayUntilTheTryOffer(int level) {
        ASSERT_TRUE(kbtest::StartGameAt(game, level));
        Game()->adsON = false;  // the videos pay out at once; the ad break has its own tests
        ASSERT_TRUE(game.FramesUntil(PlayerAtRest));
        ASSERT_TRUE(kbtest::TapToPlay(game));
        PlayerController::Instance->canDie = false;  // the level's shooters may not end the wait
        int frames = int((Game()->settings->InGameTrialOfferSeconds + 3) * 60);
        ASSERT_TRUE(game.FramesUntil([] { return Panels()->TryShown(); }, frames)) << "no try offer in play";
    }
    void TapButton(const char* name) {
        game.Frames(30);  // a player sees the panel come up before tapping
        engine::SceneObject* button = game.Find(name);
        ASSERT_TRUE(button && button->activeInHierarchy()) << name << " is not up";
        game.Tap(kbtest::ScreenCenterOf(button));
        game.Frames(2);
    }
    bool Closed(const char* panel) {
        game.Frames(30);  // the close animation runs on real time
        engine::SceneObject* o = game.Find(panel);
        return !o || !o->activeSelf();
    }
    void FinishEquipping() {
        ASSERT_TRUE(game.FramesUntil([] { return !Guns()->IsEquipping(); }));
    }
    // Wins the level in play and closes the level complete screen: the next level's start screen.
    void WinAndGoOn() {
        for (int i = ScoreManager::Instance()->Target(); i > 0; --i) kbtest::KillOneEnemy();
        ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::Celebrating; }));
        int next = LevelManager::Instance()->Current() + 1;
        KUI::KUIActions::WinContinueButtonPressedAction.Raise();
        ASSERT_TRUE(game.FramesUntil([next] {
            return LevelManager::Instance()->Current() == next && Game()->status == Status::MainMenu;
        }));
        FinishEquipping();
    }

    HeadlessGame game;
};

TEST_F(UITrialTest, ATriedGunIsHeldForOneLevelAndCanBeKeptOnTheNextStartScreen) {
    PlayUntilTheTryOffer(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the game waits behind the offer";
    EXPECT_TRUE(InputManager::Instance()->inhibited) << "no aim starts under the panel";

    TapButton("ButtonTryGun");
    FinishEquipping();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Guns()->TrialMode());
    EXPECT_EQ(GunInHand(), "LongRifle");
    EXPECT_EQ(Record().CurrentGun, 0) << "the saved gun stays the player's own";
    EXPECT_TRUE(Closed("TryPanel"));
    EXPECT_FALSE(InputManager::Instance()->inhibited) << "play goes on";

    WinAndGoOn();
    EXPECT_FALSE(Guns()->TrialMode()) << "the trial ends on the next start screen";
    EXPECT_EQ(GunInHand(), "Pistol") << "the gun from before the trial is back";
    ASSERT_TRUE(Panels()->KeepShown());

    TapButton("ButtonKeepGun");
    FinishEquipping();
    EXPECT_EQ(GunInHand(), "LongRifle");
    int trialIndex = Guns()->IndexByGun(Guns()->TrialGun);
    EXPECT_TRUE(Record().GunDataList[size_t(trialIndex)].Unlocked);
    EXPECT_EQ(Record().CurrentGun, trialIndex);
    EXPECT_NE(game.PrefsFileText().find(R"(\"PermanentTrialGunOfferAccepted\":true)"), std::string::npos)
        << "the purchase is on disk";
    EXPECT_TRUE(Closed("KeepPanel"));
}

TEST_F(UITrialTest, RefusingTheTryOfferInPlayUnfreezesTheGameAndCountsOnce) {
    PlayUntilTheTryOffer(2);
    // A tap beside the popup lands on the dimmed screen, not on the level under it.
    game.Press({60, 60});
    game.Frames(2);
    EXPECT_FALSE(InputManager::Instance()->IsAiming());
    game.Release({60, 60});
    game.Frames(1);

    engine::SceneObject* refuse = game.Find("ButtonNoThanksTry");
    TapButton("ButtonNoThanksTry");
    game.Tap(kbtest::ScreenCenterOf(refuse));  // a second tap while the panel closes
    game.Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Game()->nSkips, 1);
    EXPECT_FALSE(Guns()->TrialMode());
    EXPECT_EQ(Game()->status, Status::Playing);
    EXPECT_FALSE(InputManager::Instance()->inhibited);
    EXPECT_TRUE(Closed("TryPanel"));
}

TEST_F(UITrialTest, RefusingTheKeepOfferDimsTheKeepPanelsOwnLight) {
    ASSERT_TRUE(kbtest::StartGameAt(game, 4));
    Game()->adsON = false;
    Guns()->SetTrialMode(true);
    Game()->StartGame();  // the start screen after a won trial level
    ASSERT_TRUE(game.FramesUntil([] { return Panels()->KeepShown(); }));
    game.Seconds(1);  // past the start hand's guard time
    game.Tap({60, 1860});  // the dimmed screen above the popup, where the start screen takes a tap
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::MainMenu) << "the level does not start under the panel";

    TapButton("ButtonNoThanksKeep");
    game.Frames(5);
    EXPECT_FALSE(Panels()->KeepShown());
    EXPECT_TRUE(Panels()->AC_lightKeep->IsInState("Off"));
    EXPECT_FALSE(Panels()->AC_light->GetBool("disable")) << "the try panel's light is not the keep panel's";
    EXPECT_FALSE(Record().PermanentTrialGunOfferAccepted);
    EXPECT_TRUE(Closed("KeepPanel"));
    EXPECT_FALSE(InputManager::Instance()->inhibited) << "the start screen takes the tap again";
}

// What the start screen does with a trial gun, by how its level ended.
TEST(UITrialStartScreenTest, TheTrialEndsOnlyAfterALevelThatWasNotLost) {
    struct Case {
        const char* name;
        bool lost;
        const char* inHand;
        bool trialAfter;
        bool keepOffer;
    };
    for (const Case& c : {Case{"won", false, "Revolver", false, true},
                          Case{"lost", true, "LongRifle", true, false}}) {
        engine::Time::SetTimeScale(1);
        HeadlessGame game;
        ASSERT_TRUE(kbtest::StartGameAt(game, 5)) << c.name;
        Game()->adsON = false;
        Record().CurrentGun = 1;  // the Revolver is the player's own
        Guns()->SetTrialModeActive(true);
        ASSERT_TRUE(game.FramesUntil([] { return !Guns()->IsEquipping(); }));
        Game()->GameOverInLastSession = c.lost;
        Game()->status = Status::Playing;  // the trial level, now over
        Game()->StartGame();
        ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
        ASSERT_TRUE(game.FramesUntil([] { return !Guns()->IsEquipping(); }, 400));
        game.Frames(3);
        EXPECT_EQ(GunInHand(), c.inHand) << c.name;
        EXPECT_EQ(Guns()->TrialMode(), c.trialAfter) << c.name;
        EXPECT_EQ(Panels()->KeepShown(), c.keepOffer) << c.name;
        EXPECT_EQ(Panels()->TryShown(), false) << c.name << ": no try offer while a trial runs or ends";
    }
}

TEST(UITrialNameTest, TheTemplateNameBecomesATitle) {
    GunObject gun;
    gun.gunTemplate = engine::TemplateRef("templates/guns/LongRifle");
    EXPECT_EQ(UITrial::DisplayName(gun), "LONG RIFLE");
    gun.gunTemplate = engine::TemplateRef("templates/guns/Pistol");
    EXPECT_EQ(UITrial::DisplayName(gun), "PISTOL");
}

}  // namespace
