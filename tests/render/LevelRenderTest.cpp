// A real level in the window: at the two portrait sizes, as the start screen shows it over the
// level (what a person would see, and the pictures written for the docs: into
// $KB_SCREENSHOT_DIR when set, else a temp dir); its themed background following the camera;
// and the rendered game allocating nothing once warm.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../engine/effects/AllocationCounter.h"
#include "RenderFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Screenshot.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "tests/support/GameScene.h"

using namespace engine;
using namespace kbtest;

namespace {

constexpr int kLevel = 3;               // past the tutorials: the start screen shows over it
constexpr float kSettleSeconds = 1.5f;  // the camera settles on the player
constexpr int kStrongDifference = 90;   // summed over r, g, b: a pixel the UI changed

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

// The share of pixels that differ strongly between two pictures of one size.
float ChangedShare(const Image& a, const Image& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2, ++all) {
            Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > kStrongDifference;
        }
    return float(changed) / float(all);
}

Image Capture() {
    Image img;
    EXPECT_TRUE(Screenshot::Capture(img));
    return img;
}

class LevelScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelScreenshot, ShowsTheLevelUnderTheUI) {
    auto [w, h] = GetParam();
    HeadlessGame game;
    WindowOpenResult opened = ShowGame(game, w, h);
    if (opened.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(StartGameAt(game, kLevel));
    game.Seconds(kSettleSeconds);
    Image shown = Capture();
    ASSERT_EQ(shown.width, w);
    ASSERT_EQ(shown.height, h);
    std::string path = ShotDir() + "/level_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    ASSERT_TRUE(SavePng(path, shown)) << path;
    Engine::Get().System<Renderer>().SetUIDrawList(nullptr);
    game.Frames(1);
    Image bare = Capture();

    // The theme's sky fills the top of the level...
    Rgb sky = PixelAt(bare, w / 2, int(h * 0.95f));
    EXPECT_GT(sky.b, sky.r) << sky;
    // ...the lit level fills the middle with many colours, with the UI over it or not...
    EXPECT_GT(ColoursInBand(bare, int(h * 0.3f), int(h * 0.6f)), 20u);
    EXPECT_GT(ColoursInBand(shown, int(h * 0.3f), int(h * 0.6f)), 20u);
    // ...and the start screen's UI is drawn over part of it, not all.
    float ui = ChangedShare(shown, bare);
    EXPECT_GT(ui, 0.005f) << "the UI is drawn";
    EXPECT_LT(ui, 0.5f) << "the level shows under the UI";
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(PortraitSizes, LevelScreenshot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)));

// How far the rows [y0, y1) of `after` are those of `before` slid left, in pixels: the shift in
// [0, maxShift] that matches best, and the mismatch at that shift and at none.
struct Slide {
    int shift = 0;
    long mismatch = 0, still = 0;
};
Slide BestSlide(const Image& before, const Image& after, int y0, int y1, int maxShift) {
    auto mismatch = [&](int dx) {
        long sum = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 0; x + dx < before.width; x += 2) {
                Rgb a = PixelAt(after, x, y), b = PixelAt(before, x + dx, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum;
    };
    Slide best{0, mismatch(0), mismatch(0)};
    for (int dx = 1; dx <= maxShift; ++dx)
        if (long m = mismatch(dx); m < best.mismatch) best = {dx, m, best.still};
    return best;
}

// The level's parallax background alone (its other renderers and the UI left out): moving the
// camera right grows the layers' offsets and slides the picture left by a layer's offset change.
TEST(LevelBackground, LayersSlideWhenTheCameraMoves) {
    constexpr float kCameraMove = 12;  // world units to the right
    constexpr int kWidth = 540;
    constexpr int kBandRows = 40;
    constexpr long kMovedBand = 2000;  // summed colour change of a band whose picture moved
    HeadlessGame game;
    WindowOpenResult opened = ShowGame(game, kWidth, 960);
    if (opened.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    Engine::Get().System<Renderer>().SetUIDrawList(nullptr);
    ASSERT_TRUE(StartGameAt(game, kLevel));
    game.Seconds(kSettleSeconds);
    BackgroundParallaxBehaviour* background = FindFirst<BackgroundParallaxBehaviour>();
    ASSERT_NE(background, nullptr);
    for (RenderComponent* r : FindAll<RenderComponent>())
        if (!r->GetInParent<BackgroundParallaxBehaviour>()) r->SetEnabled(false);
    for (VirtualCamera* v : FindAll<VirtualCamera>()) v->SetEnabled(false);  // the camera stays where it is put
    std::vector<MeshRenderer*> layers;
    for (auto* layer : {&background->Layer1, &background->Layer2, &background->Layer3, &background->Layer4})
        if (*layer && (*layer)->sceneObject()->activeInHierarchy()) layers.push_back(layer->Get());
    ASSERT_FALSE(layers.empty());
    game.Frames(1);
    Image before = Capture();
    std::vector<float> offsetsBefore;
    for (MeshRenderer* layer : layers) offsetsBefore.push_back(layer->material().GetVector("_Offset").x);
    Camera::main()->transform().Translate({kCameraMove, 0, 0});
    game.Frames(1);
    Image after = Capture();

    std::vector<int> layerShifts;
    for (size_t i = 0; i < layers.size(); ++i) {
        float grown = layers[i]->material().GetVector("_Offset").x - offsetsBefore[i];
        EXPECT_GE(grown, 0) << "the camera moved right: no layer's offset shrinks";
        layerShifts.push_back(int(std::lround(grown * kWidth)));
    }
    int nearest = *std::max_element(layerShifts.begin(), layerShifts.end());
    ASSERT_GT(nearest, 10) << "the nearest layer's offset grew";
    // Band by band, the picture slides by the offset change of the layer that shows there; the
    // layers show at different depths, so different bands slide by different amounts.
    std::set<int> slidBy;
    for (int y = 0; y + kBandRows <= after.height; y += kBandRows) {
        Slide slide = BestSlide(before, after, y, y + kBandRows, nearest + kBandRows);
        if (slide.still < kMovedBand || slide.mismatch * 5 > slide.still) continue;
        for (int layerShift : layerShifts)
            if (std::abs(layerShift - slide.shift) <= 1) slidBy.insert(layerShift);
    }
    EXPECT_FALSE(slidBy.empty()) << "no part of the background slid by a layer's offset change";
    if (layers.size() > 1) {
        EXPECT_GE(slidBy.size(), 2u) << "the layers slid at different speeds";
    }
}

TEST(SteadyFrames, RenderingALevelAllocatesNothingOnceWarm) {
    ASSERT_TRUE(AllocationCounter::Works()) << "another operator new replacement hides allocations";
    HeadlessGame game;
    WindowOpenResult opened = ShowGame(game, 540, 960);
    if (opened.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(StartGameAt(game, kLevel));
    game.Frames(150);  // pools, caches and scratch buffers reach their size
    AllocationCounter counter;
    game.Frames(120);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(Engine::Get().System<Renderer>().stats().meshesDrawn, 5);
}

}  // namespace
