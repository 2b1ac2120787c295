// A level of each world, and a challenge level, as the window shows them once the theme has
// dressed the level and its background: one picture each into $KB_SCREENSHOT_DIR when set
// (docs/screenshots), else a temp dir. Each world must look unlike the others.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/worlds/WorldManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevelsPerWorld = 15;    // the tuning's world size
constexpr int kLevelIntoTheWorld = 3;  // past the tutorials, still early in the world
constexpr int kSampleStep = 24;        // pixels between the samples of a picture's mean colour

std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("KB_SCREENSHOT_DIR");
    return std::string(dir ? dir : ::testing::TempDir()) + "/" + name;
}

struct Mean {
    float r = 0, g = 0, b = 0;
    float DistanceTo(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Mean MeanColour(const engine::Image& img) {
    Mean m;
    int n = 0;
    for (int y = 0; y < img.height; y += kSampleStep)
        for (int x = 0; x < img.width; x += kSampleStep) {
            Rgb c = PixelAt(img, x, y);
            m.r += float(c.r);
            m.g += float(c.g);
            m.b += float(c.b);
            ++n;
        }
    m.r /= float(n);
    m.g /= float(n);
    m.b /= float(n);
    return m;
}

class WorldThemesScreenshot : public ::testing::Test {
protected:
    // Each game has its own engine, so its own window; false when there is no display.
    bool Show(kbtest::HeadlessGame& game) {
        engine::WindowOpenResult opened = kbtest::ShowGame(game, kWidth, kHeight);
        if (opened.status == engine::WindowOpenStatus::NoDisplay) return false;
        EXPECT_TRUE(opened.ok()) << opened.message;
        return opened.ok();
    }
    // The shown level after the camera has settled on the player; the picture is saved.
    engine::Image Picture(kbtest::HeadlessGame& game, const std::string& name) {
        game.Seconds(1.5f);
        engine::Image img;
        EXPECT_TRUE(engine::Screenshot::Capture(img));
        EXPECT_TRUE(engine::SavePng(ShotPath(name), img)) << ShotPath(name);
        return img;
    }
};

TEST_F(WorldThemesScreenshot, EachWorldAndTheChallengeWearTheirOwnTheme) {
    std::vector<Mean> looks;
    std::vector<std::string> themes;
    for (int world = 0; world < 4; ++world) {
        kbtest::HeadlessGame game;
        if (!Show(game)) GTEST_SKIP() << "no display";
        ASSERT_TRUE(kbtest::StartGameAt(game, world * kLevelsPerWorld + kLevelIntoTheWorld));
        ASSERT_EQ(WorldManager::Instance()->Current(), world);
        std::string theme = WorldManager::Instance()->CurrentTheme()->path();
        themes.push_back(theme);
        looks.push_back(MeanColour(Picture(game, "world_" + std::to_string(world + 1) + ".png")));
        EXPECT_TRUE(game.log().errors().empty()) << theme << ": " << game.log().errors().front();
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(looks[i].DistanceTo(looks[j]), 12.0f) << themes[i] << " and " << themes[j] << " look alike";

    kbtest::HeadlessGame game;
    ASSERT_TRUE(Show(game));
    ASSERT_TRUE(kbtest::StartChallengeAt(game, 0));
    Mean challenge = MeanColour(Picture(game, "challenge_level.png"));
    GameManager::Instance()->challengeMode->SetValue(false);
    EXPECT_GT(challenge.DistanceTo(looks[0]), 12.0f) << "the challenge theme looks like the first world";
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
