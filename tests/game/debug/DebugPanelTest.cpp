// The testers' panel on the game scene, driven like a tester drives it: F1 or a held corner
// opens it, its buttons are tapped with the pointer. A release build has none of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/debug/DebugLevelsManager.h"
#include "game/debug/DebugUIManager.h"
#include "game/debug/DevelopmentBuild.h"
#include "game/debug/UIDebugCanvas.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using Korvel::DebugUIManager;

// Differs from 12 and 13, the levels the tools load below, so reaching either of them, or coming
// back to 3 on a replay, shows that a load took place.
constexpr int kSavedLevel = 3;

// Starts no game by itself: each test calls Start() when it is ready, which leaves room to force
// release behaviour before the scene loads.
class PanelFixture : public ::testing::Test {
protected:
    // The forced flag lives outside the fixture, so it is reset here; otherwise the next test in
    // the process would still run as a release build. This also runs after a failed assertion or a
    // skip.
    void TearDown() override { Korvel::ForceReleaseBehaviour(false); }

    // An ASSERT in a helper leaves the helper, not the test that called it, so a failed start is
    // recorded and the test body still goes on.
    void Start() {
        ASSERT_TRUE(kbtest::StartGameAt(game, kSavedLevel));
        game.Frames(2);
    }
    // Queues the key down and the key up with a frame between them, so press and release reach the
    // game in different frames. The up event is a copy of the down event, which keeps the key the
    // same.
    void PressF1() {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::KeyDown;
        down.key = engine::Key::DebugToggle;
        engine::Input::Queue(down);
        game.Frames(1);
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Queue(up);
        game.Frames(1);
    }
    // Opens the panel and lets its slide end, so its buttons sit where they are drawn.
    void Open() {
        DebugUIManager* panel = DebugUIManager::InstanceOrNull();
        ASSERT_NE(panel, nullptr);
        // F1 toggles, so pressing it with the panel already open would close it.
        if (!panel->isVisible) PressF1();
        ASSERT_TRUE(panel->isVisible);
        game.Seconds(DebugUIManager::kSlideSeconds + 0.1f);
    }
    // Aims at the place where the object is now, so a panel button needs Open() first: during the
    // slide its centre is still moving. The two frames afterwards let the tap take effect before
    // the test looks.
    void Tap(const char* name) {
        engine::SceneObject* button = game.Find(name);
        ASSERT_NE(button, nullptr) << name;
        game.Tap(kbtest::ScreenCenterOf(button));
        game.Frames(2);
    }
    engine::Text* LevelField() {
        engine::SceneObject* field = game.Find("Value");
        return field ? field->Get<engine::Text>() : nullptr;
    }
    // The loaded level and the stored progress are read apart because the debug tools pull them
    // apart: after a set to 12, Current() is 12 while Saved() is still 3.
    int Current() { return LevelManager::Instance()->Current(); }
    int Saved() { return SaveManager::Instance()->GetLevelProgress(0); }

    HeadlessGame game;
};

// Has no build check, as its test forces release behaviour and so can run in a development build
// too.
class ReleaseBuildTest : public PanelFixture {};

// The panel's own tests need a development build (a Release build tree has none).
class DebugPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        if (!Korvel::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug panel";
    }
};

TEST_F(ReleaseBuildTest, HasNoDebugPanelAndNoDebugEntry) {
    // Must come before Start(), since the panel decides whether to stay when its object first
    // starts.
    Korvel::ForceReleaseBehaviour(true);
    Start();
    EXPECT_EQ(game.Find("DebugPanel"), nullptr) << "the panel's object is destroyed when first started";
    EXPECT_EQ(DebugUIManager::InstanceOrNull(), nullptr);
    PressF1();
    EXPECT_EQ(DebugUIManager::InstanceOrNull(), nullptr);

    GameManager* gm = GameManager::Instance();
    GameManager::Status before = gm->status;
    // These calls go straight to GameManager, past the absent panel, to show that the entry points
    // themselves do nothing. The two seconds give a delayed load or win time to show.
    gm->DebugStartLevel(12);
    gm->DebugSkipLevel();
    gm->DebugCompletedLevel();
    gm->DebugToggleADS(false);
    game.Seconds(2);
    EXPECT_EQ(Current(), kSavedLevel);
    EXPECT_EQ(gm->status, before);
    EXPECT_TRUE(gm->adsON);
}

TEST_F(DebugPanelTest, F1AndAHeldCornerOpenAndCloseThePanel) {
    Start();
    DebugUIManager* panel = DebugUIManager::InstanceOrNull();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible);
    PressF1();
    EXPECT_TRUE(panel->isVisible);
    PressF1();
    EXPECT_FALSE(panel->isVisible);

    engine::Vec2 screen = engine::Input::screenSize();
    engine::Vec2 corner{screen.x - 10, screen.y - 10};
    game.Press(corner);
    game.Seconds(DebugUIManager::kHoldSeconds - 0.5f);
    EXPECT_FALSE(panel->isVisible) << "a short hold is an ordinary press";
    // The press has not been let go, so the hold is now 0.1 seconds past kHoldSeconds.
    game.Seconds(0.6f);
    EXPECT_TRUE(panel->isVisible);
    // A second full hold time without a release: a timer that started over would close the panel
    // here.
    game.Seconds(DebugUIManager::kHoldSeconds);
    EXPECT_TRUE(panel->isVisible) << "one hold toggles once";
    game.Release(corner);
    game.Frames(1);

    // The panel is still open from the corner hold, so a hold that counted here would close it.
    game.Press({screen.x / 2, screen.y / 2});
    game.Seconds(DebugUIManager::kHoldSeconds + 0.5f);
    game.Release({screen.x / 2, screen.y / 2});
    game.Frames(1);
    EXPECT_TRUE(panel->isVisible) << "a hold away from the corner does nothing";
}

TEST_F(DebugPanelTest, ANonNumberInTheLevelFieldClosesThePanelWithoutLoading) {
    Start();
    // A word, nothing, digits split by a space, and a number beyond the 2147483647 that a 32-bit
    // int can hold.
    for (const char* typed : {"twelve", "", "1 2", "99999999999"}) {
        SCOPED_TRACE(std::string("typed '") + typed + "'");
        // Needed on each pass, because the tap on the set button closed the panel in the pass
        // before.
        Open();
        ASSERT_NE(LevelField(), nullptr);
        LevelField()->text = typed;
        Tap("ButtonDebugSetLevel");
        EXPECT_FALSE(DebugUIManager::InstanceOrNull()->isVisible);
        EXPECT_EQ(LevelField()->text, "") << "the field is cleared";
        game.Seconds(1);
        EXPECT_EQ(Current(), kSavedLevel);
    }
}

TEST_F(DebugPanelTest, TheOneWayPlatformToggleChangesOnlyOneWayPlatforms) {
    Start();
    GameManager* gm = GameManager::Instance();
    Settings& s = *gm->settings;
    // Copies taken before the first tap; s refers to the live settings, so it shows the new values
    // afterwards.
    const Settings::RecoilMode recoil = s.recoilMode;
    const bool bullets = s.InfiniteBullets, slowmo = s.SlowMotionOnJump, shake = s.CameraShake,
               oneWay = s.OneWayPlatforms;
    Open();
    Tap("ToggleDebugOneWay");
    EXPECT_EQ(s.OneWayPlatforms, !oneWay);
    EXPECT_EQ(s.InfiniteBullets, bullets);
    EXPECT_EQ(s.SlowMotionOnJump, slowmo);
    EXPECT_EQ(s.CameraShake, shake);
    EXPECT_EQ(s.recoilMode, recoil);
    EXPECT_TRUE(gm->adsON);
    EXPECT_TRUE(DebugUIManager::InstanceOrNull()->isVisible) << "a switch leaves the panel open";
    Tap("ToggleDebugOneWay");
    EXPECT_EQ(s.OneWayPlatforms, oneWay) << "and a second tap switches it back";

    Tap("ToggleDebugAds");
    EXPECT_FALSE(gm->adsON) << "GameManager listens to the ads switch";
    Tap("ToggleDebugAds");
    EXPECT_TRUE(gm->adsON);
}

TEST_F(DebugPanelTest, TheLevelToolsReachGameManager) {
    Start();
    // Set level: typed on the digit keys, a 0-based level; the saved progress is not touched.
    Open();
    Tap("ButtonDebugDigit1");
    Tap("ButtonDebugDigit2");
    EXPECT_EQ(LevelField()->text, "12");
    Tap("ButtonDebugSetLevel");
    EXPECT_FALSE(DebugUIManager::InstanceOrNull()->isVisible);
    ASSERT_TRUE(game.FramesUntil([&] { return Current() == 12; }, 600));
    EXPECT_EQ(Saved(), kSavedLevel);

    // Skip: the next level, progress still not stored.
    Open();
    // Starts from level 12, which was loaded but not stored, so the next one is 13 and not 4.
    Tap("ButtonDebugSkip");
    ASSERT_TRUE(game.FramesUntil([&] { return Current() == 13; }, 600));
    EXPECT_EQ(Saved(), kSavedLevel);

    // Replay: the level the saved progress names.
    Open();
    Tap("ButtonDebugReplay");
    ASSERT_TRUE(game.FramesUntil([&] { return Current() == kSavedLevel; }, 600));

    // Complete: the next frame finds the level won, and the win stores the next level.
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::MainMenu; }));
    kbtest::SignalLog signals;
    signals.Watch(GameManager::Instance()->GameCompleted, "GameCompleted");
    Open();
    Tap("ButtonDebugComplete");
    EXPECT_EQ(signals.Count("GameCompleted"), 1);
    ASSERT_TRUE(game.FramesUntil([&] { return Saved() == kSavedLevel + 1; }, 3000));
}

TEST_F(DebugPanelTest, TheSkipCallWarnsWhenNothingIsWired) {
    Start();
    UIDebugCanvas* canvas = engine::FindFirst<UIDebugCanvas>();
    ASSERT_NE(canvas, nullptr);
    // Leaves the skip call with no handler. The log is emptied too, so the warning found below can
    // come only from the call made here.
    canvas->LevelSkipCall.Clear();
    game.log().Clear();
    canvas->Debug_TriggerSkipLevel();
    EXPECT_TRUE(game.log().Contains("<b>Debug panel: </b> no call set to Skip Level. Please assign a callback if "
                                    "Skip usage is intended"));
    game.Seconds(1);
    EXPECT_EQ(Current(), kSavedLevel);
}

}  // namespace
