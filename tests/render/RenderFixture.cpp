/*
 * Backs the render tests with two ways to get a drawing window: ShowGame for a running
 * HeadlessGame, and RenderTest for a small scene built by hand. Both open the window after the
 * engine exists and report a missing display through the open result, so tests can skip. Pictures
 * then come from Shoot or RenderFrame and are read through PixelAt, which counts y from the
 * bottom.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/render/ImageFile.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace kbtest {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb PixelAt(const Image& img, int x, int yFromBottom) {
    // Image rows run from the top, so in a picture 960 high yFromBottom 0 reads row 959 and 959
    // reads row 0.
    const uint8_t* p = img.Pixel(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}

int DifferingPixels(const Image& a, const Image& b) {
    int differing = 0;
    // The count is of samples, not of all pixels: two 540x960 pictures give at most 135 * 240 =
    // 32400. The bounds come from `a` alone, so `b` must be at least as large.
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4)
            if (!PixelAt(a, x, y).Near(PixelAt(b, x, y), 30)) ++differing;
    return differing;
}

std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("KB_SCREENSHOT_DIR");
    return std::string(dir ? dir : ::testing::TempDir()) + "/" + name;
}

Image Shoot(const std::string& name) {
    Image img;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value; after a failure the test runs on with whatever img holds.
    EXPECT_TRUE(Screenshot::Capture(img));
    EXPECT_TRUE(SavePng(ShotPath(name), img)) << ShotPath(name);
    return img;
}

WindowOpenResult ShowGame(HeadlessGame& game, int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.pauseOnFocusLoss = false;  // the render tests' windows share one display and take its focus in turn
    WindowOpenResult opened = Window::Open(options);
    // Rendering stays as it was when no window opened; the caller decides from the status whether
    // to skip or fail.
    if (!opened.ok()) return opened;
    game.engine().SetRendering(true);
    game.engine().System<Renderer>().SetUIDrawList(&UISystem::Get().drawList());
    return opened;
}

void RenderTest::SetUp() {
    engine_ = std::make_unique<Engine>();
    WindowOptions options;
    options.width = windowWidth;
    options.height = windowHeight;
    options.vsync = false;
    WindowOpenResult result = Window::Open(options);
    // Skipping in SetUp keeps the test body from running, but TearDown still runs.
    if (result.status == WindowOpenStatus::NoDisplay) GTEST_SKIP() << result.message;
    ASSERT_TRUE(result.ok()) << result.message;
}

// materials_ is destroyed only after this, so the materials AddBox passed by address outlive the
// engine.
void RenderTest::TearDown() { engine_.reset(); }

Camera* RenderTest::AddCamera(const Vec3& position, const Color& background) {
    SceneObject* o = CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    Camera* cam = o->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
}

Material& RenderTest::NewMaterial(const std::string& shader, const Color& color) {
    // Each material has its own heap allocation, so references returned earlier stay valid when
    // the vector grows.
    materials_.push_back(std::make_unique<Material>(shader));
    materials_.back()->SetColor(color);
    return *materials_.back();
}

MeshRenderer* RenderTest::AddBox(const Vec3& position, const Vec3& size, const Material& m) {
    SceneObject* o = CreateObject("Box");
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(size);
    return o->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box), &m);
}

Image RenderTest::RenderFrame() {
    engine_->RunFrame();
    Image img;
    EXPECT_TRUE(Engine::Get().System<Renderer>().CaptureFrame(img));
    return img;
}

}  // namespace kbtest
