// What a person would see in small scenes: lit faces, culling, shadows, background layers,
// UI quads, effects, placeholders for bad data, and screenshots.
#include <cstdio>

#include "RenderFixture.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"

using namespace engine;
using namespace kbtest;

namespace {

const Color kBackdrop{0.1f, 0.1f, 0.3f, 1};
// The same colour in bytes, rounded: 0.1 * 255 = 25.5 gives 26 and 0.3 * 255 = 76.5 gives 77.
const Rgb kBackdropRgb{26, 26, 77};

// The colour shown at a world point. Screen points and PixelAt both count y from the bottom, so no
// flip is needed. The point must lie inside the picture, and whatever is drawn in front of it is
// what gets read.
Rgb At(const Image& img, const Camera& cam, const Vec3& world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return PixelAt(img, int(s.x), int(s.y));
}

// `strength` is how much of the light a shadow takes away, not how bright the light is: at 0.75 a
// shadowed surface keeps a quarter of it.
Light* AddLight(const Vec3& euler, float strength = 0.75f) {
    SceneObject* o = CreateObject("Sun");
    o->transform().SetEulerAngles(euler);
    Light* l = o->AddComponent<Light>();
    l->shadowStrength = strength;
    return l;
}

// Albedo x (ambient + light x lit fraction), as the Lit shader computes it, in bytes.
Rgb Expected(const Color& albedo, const Color& ambient, float lit) {
    // Works on one channel. The product is clamped before it is rounded to a byte, so an albedo of
    // 0.8 under 0.3 ambient and full light, 1.04, gives 255.
    auto ch = [](float a, float amb, float l) { return int(Clamp01(a * (amb + l)) * 255.0f + 0.5f); };
    return {ch(albedo.r, ambient.r, lit), ch(albedo.g, ambient.g, lit), ch(albedo.b, ambient.b, lit)};
}

class Render : public RenderTest {};

TEST_F(Render, ALitBoxStandsWhereTheCameraLooks) {
    Camera* cam = AddCamera({0, 3, -5}, kBackdrop);
    cam->transform().LookAt({0, 0, 0});
    AddLight({90, 0, 0});  // straight down: the top is fully lit, the sides only by ambient light
    Color albedo{0.8f, 0.6f, 0.2f, 1};
    AddBox({0, 0, 0}, {2, 2, 2}, NewMaterial("Lit", albedo));
    Image img = RenderFrame();

    EXPECT_TRUE(PixelAt(img, 5, 5).Near(kBackdropRgb, 2)) << "the camera's colour clears the frame";
    // The box reaches from -1 to 1 on each axis, so these are the centres of its top and of the
    // face towards the camera, the two faces seen from (0, 3, -5).
    Rgb top = At(img, *cam, {0, 1, 0}), front = At(img, *cam, {0, 0, -1});
    Color ambient = Engine::Get().System<Renderer>().ambientLight;
    EXPECT_TRUE(top.Near(Expected(albedo, ambient, 1))) << top << " vs " << Expected(albedo, ambient, 1);
    EXPECT_TRUE(front.Near(Expected(albedo, ambient, 0))) << front << " vs " << Expected(albedo, ambient, 0);
    EXPECT_GT(top.Brightness(), front.Brightness() + 150);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(Render, ACameraAskingForDepthKeepsItInATexture) {
    Camera* cam = AddCamera({0, 0, -6}, kBackdrop);
    AddBox({-1.5f, 0, 0}, {1, 1, 1}, NewMaterial("Lit", Color{1, 1, 1, 1}));
    AddBox({1.5f, 0, 4}, {1, 1, 1}, NewMaterial("Lit", Color{1, 1, 1, 1}));
    Renderer& renderer = Engine::Get().System<Renderer>();
    std::vector<float> depth;
    int w = 0, h = 0;
    RenderFrame();
    // The depth texture is made on request: a frame without a camera that wants it leaves the
    // handle at 0.
    EXPECT_EQ(renderer.depthTexture(), 0u) << "no camera asked";

    cam->renderDepthTexture = true;
    RenderFrame();
    ASSERT_NE(renderer.depthTexture(), 0u);
    ASSERT_TRUE(renderer.CaptureDepth(depth, w, h));
    ASSERT_EQ(depth.size(), size_t(w) * size_t(h));
    // The depth values are stored row by row from the bottom, so a screen point indexes them
    // directly, without the flip PixelAt needs for an Image.
    auto at = [&](const Vec3& world) {
        Vec3 p = cam->WorldToScreenPoint(world);
        return depth[size_t(int(p.y)) * size_t(w) + size_t(int(p.x))];
    };
    // Both points lie on the faces towards the camera, half a unit in front of the box centres at
    // z = 0 and z = 4.
    float nearBox = at({-1.5f, 0, -0.5f}), farBox = at({1.5f, 0, 3.5f});
    EXPECT_LT(nearBox, farBox) << "the nearer box is nearer in the texture";
    EXPECT_LT(farBox, 1.0f);
    // 1 is the far end of the depth range, the value a pixel keeps when nothing is drawn over it.
    EXPECT_FLOAT_EQ(depth[0], 1.0f) << "nothing drawn in the corner";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(Render, FrontFacesShowAndBackFacesAreCulled) {
    Camera* cam = AddCamera({0, 0, -5}, kBackdrop);
    // Near face (-z, towards the camera) red, far face blue, the rest green: wrong winding
    // would cull the near face and show the inside of the far one.
    Mesh box = CreateBox();
    for (int v = 0; v < box.vertexCount(); ++v) {
        // The normal tells which face a vertex belongs to, so the colouring does not depend on the
        // order of the vertices.
        float z = box.normals[size_t(v)].z;
        box.colors[size_t(v)] = z < -0.5f ? Color{1, 0, 0, 1} : z > 0.5f ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1};
    }
    box.MarkChanged();
    Material& unlit = NewMaterial("Unlit", Color::White());
    SceneObject* o = CreateObject("box");
    o->AddComponent<MeshRenderer>(&box, &unlit);
    Rgb red{255, 0, 0};
    // (270, 480) is the middle of the default 540 x 960 window, where the box's near face shows.
    EXPECT_TRUE(PixelAt(RenderFrame(), 270, 480).Near(red, 2)) << "seen from outside";
    o->transform().SetLocalScale({-1, 1, 1});  // mirrored: the winding flips, culling must follow
    EXPECT_TRUE(PixelAt(RenderFrame(), 270, 480).Near(red, 2)) << "mirrored";
    o->transform().SetLocalScale({1, 1, 1});
    // The box reaches half a unit each way from the origin, so the camera now stands inside it and
    // should see the backdrop through the culled faces.
    cam->transform().SetPosition({0, 0, 0});  // from inside only back faces face the camera
    EXPECT_TRUE(PixelAt(RenderFrame(), 270, 480).Near(kBackdropRgb, 2)) << "seen from inside";
}

TEST_F(Render, ABoxShadowsTheGroundBelowIt) {
    Camera* cam = AddCamera({0, 8, -6}, kBackdrop);
    cam->transform().LookAt({0, 0, 0});
    Light* sun = AddLight({90, 0, 0});
    Color albedo{0.5f, 0.7f, 0.4f, 1};
    // The slab is 1 thick and centred at y = -0.5, which puts the ground's surface at y = 0, where
    // the colours are sampled.
    AddBox({0, -0.5f, 0}, {20, 1, 20}, NewMaterial("Lit", albedo));
    // The box floats from y = 2 to 3 with the light straight above, so its shadow covers x and z
    // from -0.5 to 0.5. The camera's line to the origin passes in front of the box, so the shadow
    // below it is in view.
    AddBox({0, 2.5f, 0}, {1, 1, 1}, NewMaterial("Lit", Color{0.9f, 0.9f, 0.9f, 1}));
    Image img = RenderFrame();
    Color ambient = Engine::Get().System<Renderer>().ambientLight;
    Rgb shadowed = At(img, *cam, {0, 0, 0}), lit = At(img, *cam, {2, 0, 0});
    EXPECT_TRUE(lit.Near(Expected(albedo, ambient, 1))) << lit;
    // In shadow the direct light drops to 1 - 0.75 = 0.25 of its full value while the ambient part
    // stays whole.
    EXPECT_TRUE(shadowed.Near(Expected(albedo, ambient, 1 - sun->shadowStrength))) << shadowed;
    // (0.8, 0, 0.8) is just outside the half-unit shadow, so a shadow drawn too large would darken
    // it.
    EXPECT_TRUE(At(img, *cam, {0.8f, 0, 0.8f}).Near(lit)) << "the shadow is the box's size, not larger";
    sun->shadows = false;
    EXPECT_TRUE(At(RenderFrame(), *cam, {0, 0, 0}).Near(lit)) << "no shadow once switched off";
}

// Four stripes across the picture: red, green, blue, white.
Image Stripes() {
    Image img(64, 4);
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.Pixel(x, y);
            // Each stripe is 16 columns wide: column 40 falls in 40 / 16 = 2, the blue one.
            for (int k = 0; k < 3; ++k) p[k] = colours[x / 16][k];
            p[3] = 255;
        }
    // The version goes up after the pixels are written, to mark the content as changed.
    ++img.version;
    return img;
}

TEST_F(Render, BackgroundLayerScrollsByInitialOffsetPlusOffset) {
    // The camera clears to magenta, a colour found neither in the stripes nor in the box, so any
    // gap in the layer would show.
    AddCamera({0, 0, -5}, Color{1, 0, 1, 1});
    Image stripes = Stripes();
    Material& layer = NewMaterial("BackgroundLayer", Color::White());
    layer.SetTexture("_MainTex", &stripes);
    SceneObject* o = CreateObject("layer");
    MeshRenderer* r = o->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Quad), &layer);
    AddBox({0, 0, 0}, {1, 1, 1}, NewMaterial("Unlit", Color{1, 1, 0, 1}));
    // Pixel columns at the middle of each quarter of the 540-wide screen.
    auto stripeAt = [](const Image& img, int quarter) { return PixelAt(img, 67 + quarter * 135, 100); };
    const Rgb red{255, 0, 0}, green{0, 255, 0}, white{255, 255, 255};
    Image img = RenderFrame();
    EXPECT_TRUE(stripeAt(img, 0).Near(red)) << stripeAt(img, 0);
    EXPECT_TRUE(stripeAt(img, 3).Near(white)) << stripeAt(img, 3);
    EXPECT_TRUE(PixelAt(img, 270, 480).Near({255, 255, 0}, 2)) << "the scene is drawn over the layers";
    // The offset is added to the picture coordinate and wraps at 1. The first quarter's middle,
    // 0.125, now reads 0.375, which is green; the last, 0.875, reads 1.125, which wraps to 0.125
    // and is red.
    r->material().SetVector("_Offset", {0.25f, 0, 0, 0});
    img = RenderFrame();
    EXPECT_TRUE(stripeAt(img, 0).Near(green)) << "a quarter offset slides the picture a quarter left";
    EXPECT_TRUE(stripeAt(img, 3).Near(red)) << "and wraps around";
    r->material().SetVector("_InitialOffset", {0.5f, 0, 0, 0});
    // 0.125 + 0.25 + 0.5 = 0.875, inside the white stripe.
    EXPECT_TRUE(stripeAt(RenderFrame(), 0).Near(white)) << "the two offsets add up";
    // The first two numbers are the tiling. Two repeats across 540 pixels are 270 wide each with
    // stripes of 67.5, so x = 33 and x = 303 are both in the middle of a red one. The offsets go
    // back to zero so that the tiling is tested alone.
    r->material().SetVector("_MainTex_ST", {2, 1, 0, 0});
    r->material().SetVector("_InitialOffset", {0, 0, 0, 0});
    r->material().SetVector("_Offset", {0, 0, 0, 0});
    img = RenderFrame();
    EXPECT_TRUE(PixelAt(img, 33, 100).Near(red)) << "tiled twice across";
    EXPECT_TRUE(PixelAt(img, 270 + 33, 100).Near(red));
    for (int x = 0; x < img.width; x += 7)
        ASSERT_FALSE(PixelAt(img, x, 900).Near({255, 0, 255}, 2)) << "the camera colour is hidden by the layers";
}

TEST_F(Render, UIQuadsLandInTheirScreenRects) {
    // No camera: the frame is cleared black and the UI drawn over it.
    Image corners(2, 2);  // top-left red, top-right green, bottom-left blue, bottom-right white
    const uint8_t c[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Pixels are filled row by row from the top: i = 2 goes to column 0, row 1, the bottom left.
    for (int i = 0; i < 4; ++i) std::copy(c[i], c[i] + 4, corners.Pixel(i % 2, i / 2));
    ++corners.version;
    UIDrawList ui;
    UIQuad plain;
    plain.min = {100, 300};
    plain.max = {200, 400};
    plain.color = {1, 0, 0, 1};
    UIQuad textured;
    textured.min = {300, 500};
    textured.max = {400, 600};
    textured.image = &corners;
    UIQuad clipped;
    clipped.min = {0, 0};
    clipped.max = {540, 100};
    clipped.color = {0, 0, 1, 1};
    // The clip rect ends at x = 270, halfway along the bar, so of the two points sampled below x =
    // 100 is kept and x = 400 is cut.
    clipped.clipMin = {0, 0};
    clipped.clipMax = {270, 100};
    UIQuad veil;
    veil.min = {0, 700};
    veil.max = {540, 800};
    veil.color = {1, 1, 1, 0.5f};
    ui.quads = {plain, textured, clipped, veil};
    Engine::Get().System<Renderer>().SetUIDrawList(&ui);
    Image img = RenderFrame();
    EXPECT_TRUE(PixelAt(img, 150, 350).Near({255, 0, 0}, 2));
    EXPECT_TRUE(PixelAt(img, 98, 350).Near({0, 0, 0}, 2)) << "nothing left of the rect";
    EXPECT_TRUE(PixelAt(img, 150, 402).Near({0, 0, 0}, 2)) << "nothing above it";
    // The four samples sit a quarter of the way in from the rect's edges, at the centres of the
    // enlarged pixels, where blending with a neighbour is least.
    EXPECT_TRUE(PixelAt(img, 325, 575).Near({255, 0, 0})) << "uv (0, 0) is the image's top-left";
    EXPECT_TRUE(PixelAt(img, 375, 575).Near({0, 255, 0}));
    EXPECT_TRUE(PixelAt(img, 325, 525).Near({0, 0, 255}));
    EXPECT_TRUE(PixelAt(img, 375, 525).Near({255, 255, 255}));
    EXPECT_TRUE(PixelAt(img, 100, 50).Near({0, 0, 255}, 2));
    EXPECT_TRUE(PixelAt(img, 400, 50).Near({0, 0, 0}, 2)) << "clipped away";
    EXPECT_TRUE(PixelAt(img, 270, 750).Near({128, 128, 128}, 3)) << "half-transparent white over black";
    // The clipped quad counts as well: clipping cuts its pixels, not the quad itself.
    EXPECT_EQ(Engine::Get().System<Renderer>().stats().uiQuads, 4);
    // The renderer was given a pointer to the local list, so it has to be detached before `ui`
    // goes out of scope.
    Engine::Get().System<Renderer>().SetUIDrawList(nullptr);
}

TEST_F(Render, EffectsDrawCameraFacingGeometry) {
    Camera* cam = AddCamera({0, 0, -10}, Color::Black());
    SceneObject* lineObj = CreateObject("line");
    LineRenderer* line = lineObj->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -2, 0}, {3, -2, 0}});
    // A width of 0.6 around y = -2 covers -2.3 to -1.7, so the sample at y = -3 must stay black.
    line->startWidth = line->endWidth = 0.6f;
    line->startColor = line->endColor = Color{1, 0, 0, 1};
    SceneObject* fx = CreateObject("fx");
    // The object is inactive while the particle system is set up, so the system starts with its
    // final settings when the object is switched on.
    fx->SetActive(false);
    fx->transform().SetPosition({0, 3, 0});
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startSize = 1.5f;
    ps->main.loop = false;
    ps->shape.enabled = false;
    // With no steady emission the burst is the sole source of particles. Zero speed and no shape
    // keep them at the object's position, (0, 3, 0), where the glow is sampled.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 1, 1, 1, 0.01f}};
    ps->SetSharedMaterial(&NewMaterial("ParticleAdditive", Color{0.3f, 0.6f, 1, 1}));
    fx->SetActive(true);
    Image img = RenderFrame();
    Rgb onLine = At(img, *cam, {0, -2, 0});
    EXPECT_GT(onLine.r, 150) << onLine;
    EXPECT_LT(onLine.g + onLine.b, 20) << onLine;
    EXPECT_TRUE(At(img, *cam, {0, -3, 0}).Near({0, 0, 0}, 2)) << "the ribbon is only as wide as asked";
    Rgb glow = At(img, *cam, {0, 3, 0});
    EXPECT_GT(glow.b, 200) << glow;
    // Adding the bluish tint to a black background keeps its balance, so blue must stay ahead of
    // red.
    EXPECT_GT(glow.b, glow.r) << glow;
    EXPECT_GT(Engine::Get().System<Renderer>().stats().effectVertices, 0);
}

TEST_F(Render, BadMeshTextureAndShaderShowMagentaAndAreReportedOnce) {
    // The errors below are provoked on purpose, so the log is quieted while they occur; log_ still
    // collects them for the checks at the end.
    Log::SetQuiet(true);
    AddCamera({0, 0, -6}, kBackdrop);
    static int run = 0;  // loaded assets are cached for the program's life: new names per run
    std::string tag = std::to_string(++run);
    std::string missingMesh = ::testing::TempDir() + "/render_missing_mesh" + tag + ".json";
    std::string missingTexture = ::testing::TempDir() + "/render_missing_texture" + tag + ".png";
    SceneObject* a = CreateObject("badMesh");
    a->transform().SetPosition({-1.5f, 2, 0});
    a->AddComponent<MeshRenderer>(LoadMeshAsset(missingMesh), &NewMaterial("Lit", Color{0, 1, 0, 1}));
    Material& textured = NewMaterial("Unlit", Color::White());
    textured.SetTexture("_MainTex", LoadImageAsset(missingTexture));
    MeshRenderer* b = AddBox({1.5f, 2, 0}, {1.5f, 1.5f, 1.5f}, textured);
    AddBox({0, -2, 0}, {1, 1, 1}, NewMaterial("Chrome", Color{0, 1, 0, 1}));
    Image img;
    // Three frames are drawn so that an error reported per frame would push the count past three.
    for (int i = 0; i < 3; ++i) img = RenderFrame();
    Log::SetQuiet(false);
    Camera* cam = Camera::main();
    EXPECT_TRUE(At(img, *cam, {-1.5f, 2, -0.5f}).Near({255, 0, 255}, 2)) << "placeholder mesh";
    EXPECT_TRUE(At(img, *cam, {0, -2, -0.5f}).Near({255, 0, 255}, 2)) << "unknown shader";
    int magenta = 0;
    // The checkerboard has cells of another colour too, so one sample could miss the magenta. The
    // row of samples stays within 0.6 of the centre, inside the face's half width of 0.75.
    for (float x = -0.6f; x <= 0.6f; x += 0.1f)
        if (At(img, *cam, {1.5f + x, 2, -0.75f}).Near({255, 0, 255}, 8)) ++magenta;
    EXPECT_GT(magenta, 3) << "the missing texture shows the magenta checkerboard";
    // The order follows the set-up: the mesh and the texture are reported when they are loaded,
    // the unknown shader after them.
    ASSERT_EQ(errors_.size(), 3u) << "one line per bad thing, not one per frame";
    EXPECT_NE(errors_[0].find(missingMesh), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find(missingTexture), std::string::npos) << errors_[1];
    EXPECT_NE(errors_[2].find("Chrome"), std::string::npos) << errors_[2];
    (void)b;
}

TEST_F(Render, ScreenshotIsWrittenAndReadable) {
    std::string path = ::testing::TempDir() + "/render_screenshot.png";
    // A picture left by an earlier run is removed first, so that it cannot be taken for this
    // run's.
    std::remove(path.c_str());
    EXPECT_FALSE(Screenshot::Save(path)) << "nothing rendered yet";
    EXPECT_FALSE(errors_.empty());
    // Drops the error expected from the failed save. errors_ refers to the log's own list, so the
    // last check covers just what follows.
    log_.Clear();
    AddCamera({0, 0, -5}, kBackdrop);
    AddBox({0, 0, 0}, {2, 2, 2}, NewMaterial("Unlit", Color{1, 0.5f, 0, 1}));
    Image shown = RenderFrame();
    ASSERT_TRUE(Screenshot::Save(path));
    Image read;
    ASSERT_TRUE(LoadImageFile(path, read));
    EXPECT_EQ(read.width, 540);
    EXPECT_EQ(read.height, 960);
    // No frame runs between the capture and the save, and PNG is lossless, so the bytes must match
    // exactly.
    EXPECT_EQ(read.rgba, shown.rgba);
    EXPECT_TRUE(PixelAt(read, 270, 480).Near({255, 128, 0}, 2));
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
