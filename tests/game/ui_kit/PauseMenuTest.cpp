// The pause menu on the game scene, driven with the pointer: the drawer inhibits aiming while
// open without stopping the clock, restart starts the level again after its delay, and the
// switches are kept across games and agree with the sound and haptics managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/flow/GameManager.h"
#include "game/player/input/InputManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"
#include "game/services/VibrationManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/PauseManager.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::PauseManager;
using kbtest::HeadlessGame;

// Stands in for the platform's haptics: any impact, whatever its strength, adds one to a counter,
// and continuous vibration leaves no trace. The engine takes ownership of the object, so the
// counter lives in the fixture, where a test can still read it.
class CountingHaptics final : public engine::Haptics {
public:
    explicit CountingHaptics(int& impacts) : impacts_(impacts) {}
    void PlayImpact(engine::HapticImpact) override { ++impacts_; }
    void StartContinuous(float, float, float) override {}
    void StopContinuous() override {}

private:
    // A reference, so the counted int must outlive this object. The fixture keeps it as a member
    // and calls Use(nullptr) in TearDown, before its members are destroyed.
    int& impacts_;
};

class PauseMenuTest : public ::testing::Test {
protected:
    // By now the fixture's constructor has made the engine, but no scene is loaded yet, so the
    // counter is in place before the level's own objects start.
    void SetUp() override { engine::Haptics::Use(std::make_unique<CountingHaptics>(impacts)); }
    void TearDown() override { engine::Haptics::Use(nullptr); }

    // The game scene in play on level 2, with its menu.
    void Play(HeadlessGame& g) {
        ASSERT_TRUE(kbtest::StartGameAt(g, 2));
        ASSERT_TRUE(kbtest::TapToPlay(g));
        // Looked up again on every call, because the menu belongs to the scene of the running
        // game; the pointer from an earlier game must not be used after that game has ended.
        menu = engine::FindFirst<PauseManager>();
        ASSERT_NE(menu, nullptr);
    }
    // Presses through the pointer at the button's screen centre, so the button must exist and be
    // active along with all its parents. Two more frames run before it returns: callers see the
    // state after the click, and those frames count towards any delay the click has started.
    void Tap(HeadlessGame& g, const char* name) {
        engine::SceneObject* button = g.Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name << " is not on screen";
        g.Tap(kbtest::ScreenCenterOf(button));
        g.Frames(2);
    }
    // A drawer that cannot be found counts as not shown, and so does one whose parent is inactive.
    bool DrawerShown(HeadlessGame& g) const {
        engine::SceneObject* drawer = g.Find("Drawer");
        return drawer && drawer->activeInHierarchy();
    }
    // Reads the audio source itself, not the menu's flag, so it shows whether a switch has reached
    // the sound manager. Call it after Play, when that manager exists.
    static float Volume() { return Korvel::Audio::SoundManager::InstanceOrNull()->_audioSource->volume(); }
    static const engine::Sprite* SpriteOf(HeadlessGame& g, const char* name) {
        return g.Find(name)->Get<engine::UIImage>()->sprite;
    }

    // One engine at a time: a test that starts a new game ends this one first.
    std::optional<HeadlessGame> current;
    // Must stay below `current`: members are initialised in declaration order, and this
    // initialiser fills the optional. A test that starts a second game works with the reference
    // its own emplace returns.
    HeadlessGame& game = current.emplace();
    PauseManager* menu = nullptr;
    int impacts = 0;
};

TEST_F(PauseMenuTest, OpeningInhibitsAimingWithTheClockRunningAndEitherButtonClosesIt) {
    Play(game);
    InputManager* input = InputManager::Instance();
    ASSERT_FALSE(input->inhibited);
    // Both rounds open with the pause button; the first closes with that same button, the second
    // with resume. Each round ends with the drawer closed, which the next one relies on, since a
    // tap on an open drawer would close it.
    for (const char* closer : {"ButtonPause", "ButtonResume"}) {
        Tap(game, "ButtonPause");
        EXPECT_TRUE(PauseManager::opened);
        EXPECT_TRUE(input->inhibited) << closer;
        EXPECT_TRUE(DrawerShown(game));
        EXPECT_EQ(SpriteOf(game, "ButtonPause"), menu->GetSprite(PauseManager::SPRITE::PAUSE_DOWN));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the drawer does not stop the game clock";

        // Closing happens in two steps. Aiming and the button's sprite come back within the frames
        // of the tap, while `opened` and the drawer object last until kCloseSeconds has passed, so
        // they are checked only after the wait.
        Tap(game, closer);
        EXPECT_FALSE(input->inhibited) << closer;
        EXPECT_EQ(SpriteOf(game, "ButtonPause"), menu->GetSprite(PauseManager::SPRITE::PAUSE_UP));
        game.Seconds(PauseManager::kCloseSeconds + 0.05f);
        EXPECT_FALSE(PauseManager::opened) << closer;
        EXPECT_FALSE(DrawerShown(game)) << closer;
    }
}

TEST_F(PauseMenuTest, ALevelLostClosesAfterTheDelayAndALevelCompleteAtOnce) {
    Play(game);
    GameManager::Instance()->SetEnabled(false);  // the menu alone, not the game's answer to the screens
    Tap(game, "ButtonPause");
    KUI::KUIActions::ShowLevelLostAction.Raise();
    EXPECT_TRUE(PauseManager::opened) << "closing takes its delay";
    game.Seconds(PauseManager::kCloseSeconds + 0.05f);
    EXPECT_FALSE(PauseManager::opened);
    EXPECT_FALSE(DrawerShown(game));

    Tap(game, "ButtonPause");
    KUI::KUIActions::ShowLevelCompleteAction.Raise(0);
    // No frame runs between the raise and this check, so the flag has to drop inside the slot
    // itself. The drawer object gets 0.2 seconds to disappear.
    EXPECT_FALSE(PauseManager::opened);
    game.Seconds(0.2f);
    EXPECT_FALSE(DrawerShown(game));
}

TEST_F(PauseMenuTest, RestartClosesTheDrawerAndStartsTheLevelAgainAfterItsDelay) {
    Play(game);
    kbtest::SignalLog starts;
    starts.Watch(GameManager::Instance()->OnGameStartRequested, "start");
    int fades = 0;
    engine::SlotToken fade = Korvel::FadeScreen::FadeScreenManager::OnFade.Add([&] { ++fades; });

    Tap(game, "ButtonPause");
    Tap(game, "ButtonRestart");
    EXPECT_FALSE(InputManager::Instance()->inhibited) << "restart closes the drawer first";
    EXPECT_EQ(starts.Count("start"), 0) << "not before its delay";
    // The wait needs no margin, because the frames run by Tap after the click already count
    // towards the delay. The later restart is raised directly with no frames behind it, so its
    // wait adds 0.05 seconds.
    game.Seconds(PauseManager::kRestartSeconds);
    EXPECT_EQ(starts.Count("start"), 1);
    EXPECT_GE(fades, 1);
    EXPECT_FALSE(PauseManager::opened);
    // The second restart must begin from a level that has finished setting up, so the test first
    // runs frames until the status is back at MainMenu.
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::MainMenu; }))
        << "the level is set up again and waits on its start screen";

    // Restart raised with the drawer closed still restarts.
    KUI::KUIActions::ClickRestartAction.Raise();
    game.Seconds(PauseManager::kRestartSeconds + 0.05f);
    // The log is not cleared in between: one start comes from the button and one from the raised
    // action.
    EXPECT_EQ(starts.Count("start"), 2);
    // OnFade belongs to the class and outlives the test, while the slot refers to the local
    // counter, so it has to be removed before the test returns.
    Korvel::FadeScreen::FadeScreenManager::OnFade.Remove(fade);
}

TEST_F(PauseMenuTest, TheSwitchesAreKeptAcrossGamesAndAgreeWithTheSoundAndHapticsManagers) {
    Play(game);
    ASSERT_TRUE(PauseManager::isSoundOn && PauseManager::isVibrationOn) << "a fresh store: both on";
    EXPECT_EQ(Volume(), 1.0f);
    Tap(game, "ButtonPause");
    Tap(game, "ToggleSound");
    Tap(game, "ToggleVibration");
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_FALSE(engine::FindFirst<VibrationManager>()->isVibrationOn);
    EXPECT_EQ(SpriteOf(game, "ToggleSound"), menu->GetSprite(PauseManager::SPRITE::SOUNDS_OFF));
    EXPECT_EQ(SpriteOf(game, "ToggleVibration"), menu->GetSprite(PauseManager::SPRITE::VIBRATION_OFF));
    VibrationEvents::Medium();
    VibrationEvents::Heavy();
    // Neither strength reaches the haptics object while the switch is off, although the calls
    // themselves are still made.
    EXPECT_EQ(impacts, 0);
    game.Frames(1);
    // Copied as text while the first game is alive, since the second game has a data directory of
    // its own and finds nothing there unless the file is written into it.
    std::string stored = game.PrefsFileText();

    // A new game on the same store starts with both off, in the menu and in the managers.
    current.reset();
    HeadlessGame& next = current.emplace();
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before Prefs is pointed at its directory. Both steps must come before Play, or the
    // menu would start without the stored choice.
    std::ofstream(next.dataDir() / engine::Prefs::kFileName) << stored;
    engine::Prefs::ResetForTests(next.dataDir());
    Play(next);
    EXPECT_FALSE(PauseManager::isSoundOn);
    EXPECT_FALSE(PauseManager::isVibrationOn);
    EXPECT_EQ(Volume(), 0.0f) << "muted from the start";
    EXPECT_FALSE(engine::FindFirst<VibrationManager>()->isVibrationOn);
    EXPECT_EQ(menu->buttonSounds.front()->Get<engine::UIImage>()->sprite,
              menu->GetSprite(PauseManager::SPRITE::SOUNDS_OFF))
        << "the closed drawer's switch shows the stored choice";
    VibrationEvents::Medium();
    EXPECT_EQ(impacts, 0);

    Tap(next, "ButtonPause");
    Tap(next, "ToggleSound");
    Tap(next, "ToggleVibration");
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_TRUE(engine::FindFirst<VibrationManager>()->isVibrationOn);
    VibrationEvents::Medium();
    // The counter spans both games, so a total of one means that only this last impact, made after
    // switching back on, got through.
    EXPECT_EQ(impacts, 1);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt(PauseManager::kSoundKey, -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PauseManager::kVibrationKey, -1), 1);
}

TEST_F(PauseMenuTest, WithoutTheSoundsSwitchTheGameIsSilentAndTheStoredChoiceKept) {
    Play(game);
    // Written explicitly so that the later check has a known value: Initialize with false turns
    // the running sound off but must leave this 1 untouched.
    engine::Prefs::SetInt(PauseManager::kSoundKey, 1);
    menu->Initialize(KUI::Pause::MENU_COLOR::GREY, false);
    EXPECT_FALSE(PauseManager::isSoundOn);
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt(PauseManager::kSoundKey, -1), 1);

    struct Case {
        KUI::Pause::MENU_COLOR color;
        int set;
    };
    using C = KUI::Pause::MENU_COLOR;
    // Each colour picks one resource set, BLUE 0 to GREY 3, and NULL_ falls back to the grey set.
    // The same menu is initialised again each time, and the button's sprite must follow the index.
    for (Case c : {Case{C::BLUE, 0}, Case{C::GREEN, 1}, Case{C::PINK, 2}, Case{C::GREY, 3}, Case{C::NULL_, 3}}) {
        menu->Initialize(c.color, true);
        EXPECT_EQ(menu->indexResourcesToUse, c.set) << int(c.color);
        EXPECT_EQ(SpriteOf(game, "ButtonPause"), menu->resourcesList[size_t(c.set)]->pauseUP) << int(c.color);
    }
}

}  // namespace
