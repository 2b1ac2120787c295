// The HUD over play as a player sees it: the bullet column, the kills counter and the level
// label, at the smallest and the largest portrait sizes, and the word banners rising from a
// hit. The pictures go to $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/core/flow/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/hud/UIProjectileCounter.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;
using kbtest::Shoot;
using kbtest::ShotPath;

// How many pixels of a box (fractions of the screen from the bottom-left) pass the test.
template <class Pred>
int CountPixels(const engine::Image& img, float x0, float y0, float x1, float y1, Pred pred) {
    // The predicate's bool adds as 0 or 1, so the sum is the number of matching pixels.
    int n = 0;
    // Both bounds are cut down to whole pixels and the upper one is left out: 0.82 to 0.92 of a
    // 960 pixel height covers rows 787 to 882.
    for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y)
        for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) n += pred(PixelAt(img, x, y));
    return n;
}

bool White(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
// The upper limits on green and blue keep white out, so the white lettering is never counted as
// gold.
bool BulletGold(Rgb c) { return c.r > 200 && c.g > 140 && c.g < 210 && c.b < 90; }

// Gives false as soon as a step fails, or if play has not begun within 30 frames; the caller
// asserts on the result, since a gtest ASSERT cannot be used in a function that returns bool.
bool StartPlaying(kbtest::HeadlessGame& game) {
    if (!kbtest::StartGameAt(game, 2) || !kbtest::TapToPlay(game)) return false;
    return game.FramesUntil([] { return GameManager::Instance()->status == GameManager::Status::Playing; }, 30);
}

class HudScreenshot : public ::testing::TestWithParam<int> {};

TEST_P(HudScreenshot, CountersAndLevelLabelReadOverPlay) {
    // Multiplying before dividing keeps the height exact: 540 * 16 / 9 is 960 and 1080 gives 1920.
    const int width = GetParam(), height = width * 16 / 9;
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, width, height);
    // Must come before the assertion on ok(), or a machine with no display would fail the test
    // instead of skipping it.
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(StartPlaying(game));
    game.Seconds(0.6f);  // the label's fade in
    Korvel::GameUI::UIProjectileCounter::OnRemove.Raise();  // one bullet spent
    game.Frames(2);
    engine::Image img = Shoot("hud_play_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    // The boxes scale with the window but the minimum counts do not, so the 540 wide run is the
    // tighter one: at 1080 the same box holds about four times the pixels.
    EXPECT_GT(CountPixels(img, 0.3f, 0.82f, 0.7f, 0.92f, White), 200) << "the level label's white letters";
    EXPECT_GT(CountPixels(img, 0.02f, 0.6f, 0.16f, 0.9f, BulletGold), 100) << "bullet icons in the column";
    EXPECT_GT(CountPixels(img, 0.7f, 0.82f, 0.98f, 0.92f, White), 50) << "the kills total";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreenshot, ::testing::Values(540, 1080));

TEST(HudBannerScreenshot, HeadshotAndDoubleKillRiseFromTheHitOneAfterTheOther) {
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, 540, 960);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(StartPlaying(game));
    auto* enemy = engine::FindFirst<EnemyController>();
    ASSERT_TRUE(enemy);
    engine::Vec3 head = enemy->transform().position() + engine::Vec3{0, 1.7f, 0};
    auto* banners = UIInstantGratificationManager::Instance();
    // Both banners are asked for with no frame run in between, so the pictures at 0.45 and 0.95
    // seconds show how the manager spaces them.
    banners->ShowGratification(UIInstantGratificationManager::Kind::Headshot, head);
    banners->ShowGratification(UIInstantGratificationManager::Kind::DoubleKill, head);
    game.Seconds(0.45f);
    // Green below 110 here and above 180 for yellow means no pixel counts as both, so the second
    // banner's yellow cannot pass for a leftover headshot.
    auto reddish = [](Rgb c) { return c.r > 200 && c.g < 110 && c.b < 100; };
    auto yellow = [](Rgb c) { return c.r > 220 && c.g > 180 && c.b < 110; };
    engine::Image first = Shoot("banner_headshot_540x960.png");
    EXPECT_GT(CountPixels(first, 0, 0.2f, 1, 0.9f, reddish), 300) << "HEADSHOT! in red";
    game.Seconds(0.5f);
    engine::Image second = Shoot("banner_double_kill_540x960.png");
    EXPECT_GT(CountPixels(second, 0, 0.2f, 1, 0.9f, yellow), 300) << "DOUBLE KILL! in yellow";
    EXPECT_LT(CountPixels(second, 0, 0.2f, 1, 0.9f, reddish), 100) << "the headshot is gone by then";
}

}  // namespace
