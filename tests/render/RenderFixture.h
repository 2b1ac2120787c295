// Shared set-up of the render tests: a fresh engine with a real window (vsync off) on the
// display (Xvfb in CI), helpers to build small scenes, render frames and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace kbtest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
    bool Near(Rgb o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// Pixel at (x, y) with y counted from the bottom (the UI's and Input's convention).
Rgb PixelAt(const engine::Image& img, int x, int yFromBottom);
// Pixels (every 4th in each direction) that differ by more than 30 in a channel between two
// pictures of the same size: how much moved from one to the other.
int DifferingPixels(const engine::Image& a, const engine::Image& b);

// Where a test's picture goes: $KB_SCREENSHOT_DIR when set (docs/screenshots), else a temp dir.
std::string ShotPath(const std::string& name);
// Captures the frame on screen, saves it there (expecting both to work) and returns it.
engine::Image Shoot(const std::string& name);

// Opens a window of width x height for a headless game and has it draw its scenes and its
// screen UI; the result says whether there was a display.
engine::WindowOpenResult ShowGame(HeadlessGame& game, int width, int height);

// Without a window (the display-less checks) derive from this one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<engine::Engine>(); }
    void TearDown() override { engine_.reset(); }
    std::unique_ptr<engine::Engine> engine_;
};

// Opens a window of windowWidth x windowHeight (set them in a constructor to change the
// size); without a display every test of the fixture is skipped with the reason.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking along +z (tagged MainCamera).
    engine::Camera* AddCamera(const engine::Vec3& position, const engine::Color& background);
    // Materials live as long as the test.
    engine::Material& NewMaterial(const std::string& shader, const engine::Color& color);
    engine::MeshRenderer* AddBox(const engine::Vec3& position, const engine::Vec3& size, const engine::Material& m);

    // Runs one frame and captures it.
    engine::Image RenderFrame();

    int windowWidth = 540, windowHeight = 960;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<engine::Material>> materials_;
    LogCapture log_;
    const std::vector<std::string>& errors_ = log_.errors();  // error lines logged during the test
};

}  // namespace kbtest
