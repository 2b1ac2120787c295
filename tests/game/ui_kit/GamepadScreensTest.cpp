// The game's screens played with a controller's d-pad and A alone: the start screen's button
// starts play, and the level complete screen's continue button is reached and pressed.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

// Sends the press and the release in separate frames, so the game sees the button held for one
// frame and then let go. Returning after the release leaves no button down for the next press.
void Press(kbtest::HeadlessGame& game, engine::GamepadButton button) {
    for (auto type : {engine::InputEvent::Type::GamepadButtonDown, engine::InputEvent::Type::GamepadButtonUp}) {
        engine::InputEvent e;
        e.type = type;
        e.gamepadButton = button;
        engine::Input::Queue(e);
        game.Frames(1);
    }
}

// Gives an empty string when nothing has the focus, which matches no button name a test asks for.
std::string Focused() {
    engine::Selectable* s = engine::UISystem::Get().gamepadFocus();
    return s ? s->sceneObject()->name() : "";
}

// Moves the focus with the d-pad until the named button has it; false when it never does.
bool FocusOn(kbtest::HeadlessGame& game, const std::string& name) {
    // Counts rounds of the loop below. A round sends up to four presses, so the search ends after
    // 48 at the latest.
    constexpr int kMostPresses = 12;
    const engine::GamepadButton tries[] = {engine::GamepadButton::DpadDown, engine::GamepadButton::DpadRight,
                                           engine::GamepadButton::DpadUp, engine::GamepadButton::DpadLeft};
    for (int i = 0; i < kMostPresses && Focused() != name; ++i) {
        std::string before = Focused();
        for (engine::GamepadButton b : tries) {
            Press(game, b);
            // Ends the round at the first direction that moves the focus. Going on through the
            // list could undo the move, since up follows down.
            if (Focused() != before) break;
        }
    }
    return Focused() == name;
}

TEST(GamepadScreens, TheDpadAndAStartPlayAndLeaveTheLevelCompleteScreen) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    // Lets the start screen settle before the d-pad search begins.
    game.Seconds(1.2f);
    ASSERT_TRUE(FocusOn(game, "ButtonBackGround")) << "focused: " << Focused();  // the tap-anywhere button
    Press(game, engine::GamepadButton::A);
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::Playing; }, 5));

    // Reaches the score target without playing: one kill for each point of the target.
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    // Set by hand, as the only input in this test is the d-pad and A, and neither is used to move
    // the player.
    PlayerController::Instance->_onPlatform = true;
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_TRUE(game.FramesUntil([&] { return !complete->Hidden; }, 600));
    // The continue button appears half a second after the screen does, so the search must not
    // start at once.
    game.Seconds(1.5f);
    ASSERT_TRUE(FocusOn(game, "ButtonContinue")) << "focused: " << Focused();
    Press(game, engine::GamepadButton::A);
    EXPECT_TRUE(game.FramesUntil([&] { return complete->Hidden; }, 120));
    // The message after the check is evaluated only on failure, so the first error is read only
    // when there is one.
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
