// The code-built test scene at the two portrait sizes: what a person would see, and the
// screenshots written for the docs (into $KB_SCREENSHOT_DIR when set, else a temp dir).
#include <cstdlib>
#include <set>
#include <tuple>

#include "../engine/effects/AllocationCounter.h"
#include "RenderFixture.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Screenshot.h"

using namespace engine;
using namespace kbtest;

namespace {

std::string ShotDir() {
    const char* dir = std::getenv("KB_SCREENSHOT_DIR");
    return dir ? dir : ::testing::TempDir();
}

// Distinct colours (quantised) in a horizontal band, a rough measure of "something is drawn".
size_t ColoursInBand(const Image& img, int y0, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; y += 3)
        for (int x = 0; x < img.width; x += 3) {
            Rgb c = PixelAt(img, x, y);
            seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    return seen.size();
}

class TestSceneScreenshot : public RenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    TestSceneScreenshot() { std::tie(windowWidth, windowHeight) = GetParam(); }
};

TEST_P(TestSceneScreenshot, ShowsTheSceneUnderTheUI) {
    auto [w, h] = GetParam();
    BuildRenderTestScene();
    UIDrawList ui;
    FillDemoUI(ui, Window::Current()->drawableSize());
    Engine::Get().System<Renderer>().SetUIDrawList(&ui);
    engine_->RunFrames(40);  // particles and the trail build up
    Image img;
    ASSERT_TRUE(Screenshot::Capture(img));
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    std::string path = ShotDir() + "/test_scene_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    ASSERT_TRUE(SavePng(path, img));

    // The sky of the background layers (blue, brighter than the clear colour) fills the top...
    Rgb sky = PixelAt(img, w / 2, int(h * 0.80f));
    EXPECT_GT(sky.b, sky.r) << sky;
    EXPECT_GT(sky.Brightness(), 300) << sky;
    // ...the lit scene fills the middle with many colours...
    EXPECT_GT(ColoursInBand(img, int(h * 0.3f), int(h * 0.6f)), 40u);
    // ...and the UI's green button sits at the bottom, the dark bar at the top.
    Rgb button = PixelAt(img, w / 2, int(250 * w / 1080.0f));
    EXPECT_GT(button.g, button.r + 60) << button;
    Rgb bar = PixelAt(img, w / 2, h - int(20 * w / 1080.0f));
    EXPECT_LT(bar.Brightness(), sky.Brightness()) << bar;
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(PortraitSizes, TestSceneScreenshot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)));

}  // namespace

namespace {

class SteadyFrames : public RenderTest {};

TEST_F(SteadyFrames, RenderingAllocatesNothingOnceWarm) {
    ASSERT_TRUE(kbtest::AllocationCounter::Works()) << "another operator new replacement hides allocations";
    BuildRenderTestScene();
    UIDrawList ui;
    FillDemoUI(ui, Window::Current()->drawableSize());
    Engine::Get().System<Renderer>().SetUIDrawList(&ui);
    engine_->RunFrames(150);  // pools, caches and scratch buffers reach their size
    kbtest::AllocationCounter counter;
    engine_->RunFrames(120);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(Engine::Get().System<Renderer>().stats().meshesDrawn, 5);
}

}  // namespace
