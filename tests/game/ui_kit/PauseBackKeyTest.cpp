// Esc on a desktop (the back key on a phone) works the pause button: it opens and closes the
// drawer while the button can be pressed, and does nothing while it cannot.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/ui_kit/PauseManager.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::PauseManager;

void PressBack(kbtest::HeadlessGame& game) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyDown;
    e.key = engine::Key::Back;
    engine::Input::Queue(e);
    game.Frames(1);
    e.type = engine::InputEvent::Type::KeyUp;
    engine::Input::Queue(e);
    game.Frames(1);
}

TEST(PauseBackKeyTest, EscOpensAndClosesThePauseMenuLikeItsButton) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    game.Frames(2);
    ASSERT_FALSE(PauseManager::opened);
    PressBack(game);
    EXPECT_TRUE(PauseManager::opened);
    game.Seconds(1);
    PressBack(game);
    game.Seconds(1);
    EXPECT_FALSE(PauseManager::opened);

    PauseManager* menu = engine::FindFirst<PauseManager>();
    ASSERT_NE(menu, nullptr);
    for (const auto& button : menu->buttonPause) button->interactable = false;
    game.Frames(1);
    PressBack(game);
    EXPECT_FALSE(PauseManager::opened) << "a pause button that cannot be pressed is not pressed by Esc either";
}

}  // namespace
