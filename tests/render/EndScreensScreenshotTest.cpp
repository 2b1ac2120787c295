// The game scene's end-of-level screens as a player sees them: the start screen with the
// hand, the level complete screen over the dimmed game, and the level lost screen. The
// pictures go to $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kUnit = kWidth / 1080.0f;  // pixels per reference unit

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("KB_SCREENSHOT_DIR");
    return std::string(dir ? dir : ::testing::TempDir()) + "/" + name;
}

// A pixel at a point given in reference units from the screen's bottom-left corner.
Rgb At(const engine::Image& img, float x, float y) { return PixelAt(img, int(x * kUnit), int(y * kUnit)); }

// The brightest pixel of a box given in reference units.
Rgb Brightest(const engine::Image& img, float x0, float y0, float x1, float y1) {
    Rgb best;
    for (int y = int(y0 * kUnit); y <= int(y1 * kUnit); ++y)
        for (int x = int(x0 * kUnit); x <= int(x1 * kUnit); ++x)
            if (Rgb c = PixelAt(img, x, y); c.Brightness() > best.Brightness()) best = c;
    return best;
}

engine::Image Shoot(const char* name) {
    engine::Image img;
    EXPECT_TRUE(engine::Screenshot::Capture(img));
    EXPECT_TRUE(engine::SavePng(ShotPath(name), img)) << ShotPath(name);
    return img;
}

TEST(EndScreensScreenshot, TheScreensDrawOverTheGame) {
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, kWidth, kHeight);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;

    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    game.Seconds(1.2f);  // the hand's animation under way
    engine::Image menu = Shoot("start_screen.png");
    Rgb sky = At(menu, 540, 1880);
    EXPECT_GT(sky.b, sky.r) << "the game's sky at the top: " << sky;
    Rgb label = Brightest(menu, 340, 230, 740, 290);  // "TAP TO PLAY"
    EXPECT_GT(label.Brightness(), 720) << "the white label over the sky: " << label;

    // Play, win the level and let the screen come up and settle.
    game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::Playing; }, 5));
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    PlayerController::Instance->_onPlatform = true;
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_TRUE(game.FramesUntil([&] { return !complete->Hidden; }, 300));
    game.Seconds(1.2f);
    engine::Image won = Shoot("level_complete.png");
    Rgb dimmed = At(won, 540, 1880);
    EXPECT_LT(dimmed.Brightness(), sky.Brightness() / 2) << "the game behind is dimmed: " << dimmed;
    Rgb header = At(won, 120, 960 + 60 + 625 - 90);  // the popup's coloured header band
    EXPECT_GT(header.b, header.r + 40) << "the blue popup header: " << header;
    Rgb body = At(won, 150, 960 + 60 - 300);  // the popup's white body
    EXPECT_GT(body.Brightness(), 600) << body;
    Rgb continueButton = At(won, 330, 960 + 60 - 625 + 70 + 75);
    EXPECT_GT(continueButton.g, continueButton.r + 40) << "the green continue button: " << continueButton;
    Rgb star = At(won, 540 - 170, 960 + 60 + 40 + 6);  // the one lit star, on the left
    EXPECT_GT(star.r, star.b + 60) << "the gold star: " << star;

    KUI::KUITemplateManager::Instance()->HideLevelCompleted();
    KUI::KUITemplateManager::Instance()->ShowGameLost();
    game.Seconds(1.5f);
    engine::Image lost = Shoot("level_lost.png");
    Rgb retry = At(lost, 330, 960 + 60 - 625 + 60 + 120 + 190);
    EXPECT_GT(retry.g, retry.r + 40) << "the green retry button: " << retry;
    Rgb skip = At(lost, 360, 960 + 60 - 625 + 60 + 190 - 80);
    EXPECT_GT(skip.r, skip.b + 60) << "the orange skip button: " << skip;
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
