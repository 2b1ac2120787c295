// The game in windows of every shape: portrait phone sizes, a landscape desktop window, a
// square one and a full HD monitor. The start screen, play and the level complete screen are
// drawn whole inside the portrait safe area, and the mouse reaches buttons and aims through it.
// The pictures go to $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/Window.h"
#include "engine/ui/UISystem.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/player/PlayerController.h"
#include "game/player/input/InputManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;

struct WindowShape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

constexpr WindowShape kShapes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {960, 960}, {1920, 1080}};

// Every quad the UI draws (as far as its clip lets it) lies on the game's screen, so nothing
// of the screen runs off the window.
void ExpectUIOnScreen(const std::string& what) {
    constexpr float kSlack = 1;  // rounding of a box's edges
    engine::Vec2 screen = engine::Input::screenSize();
    int outside = 0;
    for (const engine::UIQuad& q : engine::UISystem::Get().drawList().quads) {
        if (q.color.a <= 0.02f) continue;
        engine::Vec2 lo{std::max(q.min.x, q.clipMin.x), std::max(q.min.y, q.clipMin.y)};
        engine::Vec2 hi{std::min(q.max.x, q.clipMax.x), std::min(q.max.y, q.clipMax.y)};
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        bool inside = lo.x >= -kSlack && lo.y >= -kSlack && hi.x <= screen.x + kSlack && hi.y <= screen.y + kSlack;
        if (!inside && ++outside <= 3)
            ADD_FAILURE() << what << ": a quad at (" << lo.x << ", " << lo.y << ")-(" << hi.x << ", " << hi.y
                          << ") leaves the " << screen.x << "x" << screen.y << " screen";
    }
    EXPECT_EQ(outside, 0) << what;
}

// A left mouse button event at a point of the game's screen, sent through the window's event
// queue as the desktop would (window coordinates, y down).
void PushMouse(uint32_t type, engine::Vec2 screenPoint) {
    const engine::Window* w = engine::Window::Current();
    engine::Vec2 p = screenPoint + w->safeArea().origin;
    SDL_Event e{};
    e.type = type;
    int x = int(p.x), y = int(w->drawableSize().y - p.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

class WindowShapeScreenshot : public ::testing::TestWithParam<WindowShape> {};

TEST_P(WindowShapeScreenshot, EveryScreenIsWholeAndThePointerReachesIt) {
    const WindowShape shape = GetParam();
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, shape.width, shape.height);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    const engine::Window* window = engine::Window::Current();
    ASSERT_EQ(window->drawableSize(), (engine::Vec2{float(shape.width), float(shape.height)}));
    engine::SafeArea area = engine::SafeArea::Within(window->drawableSize());
    ASSERT_EQ(engine::Input::screenSize(), area.size);
    EXPECT_LE(area.size.x, area.size.y * engine::SafeArea::kWidestAspect + 1);

    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    game.Seconds(1.2f);
    engine::Image start = kbtest::Shoot("start_screen_" + shape.Name() + ".png");
    ExpectUIOnScreen("start screen " + shape.Name());
    if (!area.FillsWindow(window->drawableSize())) {
        Rgb side = PixelAt(start, 2, shape.height / 2), sky = PixelAt(start, shape.width / 2, shape.height - 4);
        EXPECT_LT(side.Brightness(), sky.Brightness()) << "the sides are a shade of the scene: " << side << " " << sky;
    }

    // The hand is tapped with the desktop's mouse, through the window's own events.
    engine::Vec2 hand = kbtest::ScreenCenterOf(game.Find("Hand"));
    PushMouse(SDL_MOUSEBUTTONDOWN, hand);
    PushMouse(SDL_MOUSEBUTTONUP, hand);
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::Playing; }, 30))
        << "a click on the hand starts play";

    // Aiming: the direction goes from the arm to the finger, both on the game's screen.
    game.Seconds(0.5f);
    InputManager* input = InputManager::Instance();
    engine::Vec2 finger = area.size * 0.8f;
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    game.Frames(1);
    PushMouse(SDL_MOUSEMOTION, finger);
    game.Frames(2);
    ASSERT_TRUE(input->IsAiming());
    engine::Vec2 expected = (finger - input->_centerPos).Normalized();
    EXPECT_NEAR(input->AimingDirection().x, expected.x, 1e-3f);
    EXPECT_NEAR(input->AimingDirection().y, expected.y, 1e-3f);
    EXPECT_GE(input->_centerPos.x, 0) << "the arm is on the screen";
    EXPECT_LE(input->_centerPos.x, area.size.x);
    kbtest::Shoot("play_" + shape.Name() + ".png");
    ExpectUIOnScreen("play " + shape.Name());
    PushMouse(SDL_MOUSEBUTTONUP, finger);
    game.Frames(1);

    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    PlayerController::Instance->_onPlatform = true;
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_TRUE(game.FramesUntil([&] { return !complete->Hidden; }, 600));
    game.Seconds(1.5f);
    kbtest::Shoot("level_complete_" + shape.Name() + ".png");
    ExpectUIOnScreen("level complete " + shape.Name());

    // Its continue button answers a click on it.
    engine::Vec2 next = kbtest::ScreenCenterOf(game.Find("ButtonContinue"));
    PushMouse(SDL_MOUSEBUTTONDOWN, next);
    PushMouse(SDL_MOUSEBUTTONUP, next);
    EXPECT_TRUE(game.FramesUntil([&] { return complete->Hidden; }, 120)) << "the continue button was hit";
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeScreenshot, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.Name(); });

}  // namespace
