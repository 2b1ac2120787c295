/*
 * Builds a fixed demo scene in code, with a camera, a light, a scrolling background, some solids,
 * two characters, particles, a trail and an arc, and separately fills a list of UI rectangles.
 * BuildRenderTestScene puts the objects under one root and returns pointers to those a caller may
 * want to reach. Materials and painted pictures go into the static Store(), because renderers hold
 * plain pointers to materials they don't own. While the scene runs, LayerScroller shifts the
 * background from the camera position and Orbiter moves the spark.
 */
#include "engine/render/RenderTestScene.h"

#include <deque>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/CharacterMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr int kLayerWidth = 256;
constexpr int kLayerHeight = 512;
constexpr float kHorizontalScroll = 0.025f;  // layer offset per unit of camera x
constexpr float kVerticalScroll = 0.01f;     // layer offset per unit of camera rise
constexpr float kOrbitSpeed = 2.2f;          // radians per second
constexpr float kOrbitRadius = 1.3f;

// Materials and pictures of the scene; kept for the program's life like data assets.
struct Assets {
    // Deques, because adding at the end leaves existing elements where they are. Renderers keep
    // the addresses of materials, and materials are given the addresses of images; a growing
    // vector would move the elements and break those pointers.
    std::deque<Material> materials;
    std::deque<Image> images;

    Material& Add(const char* shader, const char* name, const Color& c) {
        materials.emplace_back(shader, name);
        materials.back().SetColor(c);
        return materials.back();
    }
};

Assets& Store() {
    static Assets assets;
    return assets;
}

uint8_t Byte(float v) { return Image::ToByte(v); }

void Put(Image& img, int x, int y, const Color& c) {
    uint8_t* p = img.Pixel(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

// Layer pictures: a sky gradient, far mountains, near hills and a band of clouds. Each
// silhouette repeats across the width so the layers scroll without seams.
Image SkyImage() {
    // Four columns are enough, as the colour changes only from row to row, from blue in row 0 at
    // the top to a warm tone at the bottom.
    Image img(4, kLayerHeight);
    for (int y = 0; y < kLayerHeight; ++y)
        for (int x = 0; x < 4; ++x)
            Put(img, x, y, Lerp(Color{0.33f, 0.55f, 0.86f}, Color{0.98f, 0.80f, 0.62f}, float(y) / kLayerHeight));
    // Raised once, after the last pixel, so the new version stands for the finished picture.
    ++img.version;
    return img;
}

Image RidgeImage(float baseline, float amplitude, float waves, const Color& colour, float phase) {
    Image img(kLayerWidth, kLayerHeight);
    for (int x = 0; x < kLayerWidth; ++x) {
        float u = float(x) / kLayerWidth * 2.0f * kPi;
        float h =
            baseline + amplitude * (0.6f * std::sin(u * waves + phase) + 0.4f * std::sin(u * waves * 2.0f + phase * 3));
        for (int y = 0; y < kLayerHeight; ++y) {
            float fromBottom = 1.0f - float(y) / kLayerHeight;
            // One pixel below the line gives half alpha, two or more give full alpha, and
            // everything above the line gives 0.
            float edge = Clamp01((h - fromBottom) * kLayerHeight * 0.5f);  // a soft edge of two pixels
            Put(img, x, y, colour.WithAlpha(edge * colour.a));
        }
    }
    ++img.version;
    return img;
}

// Soft round puffs along a band near the top, spaced evenly so the picture wraps.
Image CloudImage() {
    constexpr int kPuffs = 7;
    Image img(kLayerWidth, kLayerHeight);
    for (int y = 0; y < kLayerHeight; ++y)
        for (int x = 0; x < kLayerWidth; ++x) {
            float alpha = 0;
            for (int i = 0; i < kPuffs; ++i) {
                // With 7 puffs over 256 pixels the first centre is at 18.3 and the others follow
                // 36.6 apart, which is also the distance across the seam.
                float cx = (float(i) + 0.5f) / kPuffs * kLayerWidth;
                float cy = kLayerHeight * (0.16f + 0.05f * std::sin(float(i) * 2.3f));
                float r = kLayerWidth * (0.05f + 0.025f * std::cos(float(i) * 1.7f));
                float dx = std::fabs(float(x) - cx);
                // Column 2 is 235.7 pixels from the last centre at 237.7, but only 20.3 the other
                // way round.
                dx = std::min(dx, kLayerWidth - dx);  // wrap around the seam
                float dy = (float(y) - cy) * 1.6f;    // flatter than round
                // A puff is solid up to 0.2 radii from its centre and gone at 1.2. Taking the
                // maximum instead of the sum keeps overlapping puffs from building up denser
                // spots.
                alpha = std::max(alpha, Clamp01(1.2f - std::sqrt(dx * dx + dy * dy) / r));
            }
            Put(img, x, y, Color{1, 1, 1, alpha * 0.85f});
        }
    ++img.version;
    return img;
}

// Drives the layers' _Offset from the camera: x follows the camera's x, y its rise since start.
class LayerScroller : public Component {
public:
    Ref<Camera> camera;
    std::array<MeshRenderer*, 4> layers{};
    // Entry i belongs to layers[i]; a null layer is skipped.
    std::array<Vec2, 4> parallax{};
    float startY = 0;

    void OnStart() override {
        // Vertical scroll counts from this height, so the layers begin without a vertical offset.
        // The horizontal one uses the camera's absolute x.
        if (camera) startY = camera->transform().position().y;
    }
    void OnLateUpdate() override {
        if (!camera) return;
        Vec3 p = camera->transform().position();
        // A camera at x = 4 gives master.x = 0.1, so the near hills shift by 0.1, the mountains by
        // 0.05, the clouds by 0.02 and the sky not at all. Writing through material() changes each
        // layer's own copy and leaves the stored asset alone.
        Vec2 master{p.x * kHorizontalScroll, (p.y - startY) * kVerticalScroll};
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i])
                layers[i]->material().SetVector("_Offset", {master.x * parallax[i].x, master.y * parallax[i].y, 0, 0});
    }
};

// Circles `centre` in the x-y plane. The angle grows with deltaTime, so a turn takes 2 * pi / 2.2,
// about 2.9 seconds, whatever the frame rate.
class Orbiter : public Component {
public:
    Vec3 centre;
    float angle = 0;
    void OnUpdate() override {
        angle += kOrbitSpeed * Time::deltaTime();
        transform().SetPosition(centre + Vec3{std::cos(angle), std::sin(angle), 0} * kOrbitRadius);
    }
};

// The scale multiplies a unit primitive, so it reads as the final size for boxes and spheres, but
// a cylinder is already 2 high before scaling. The renderer keeps the address of m, so m must
// outlive it.
MeshRenderer* AddMesh(const char* name, PrimitiveType type, const Vec3& pos, const Vec3& scale, const Material& m,
                      SceneObject* parent, const Vec3& euler = {}) {
    SceneObject* o = CreateObject(name, parent);
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<MeshRenderer>(SharedPrimitive(type), &m);
}

void AddBackground(RenderTestScene& s, Camera* camera) {
    Assets& a = Store();
    // Back to front: sky, clouds, mountains, hills. The position in this list also picks the
    // parallax and the sorting order below, so the sky gets 0 and is drawn first.
    a.images.push_back(SkyImage());
    a.images.push_back(CloudImage());
    a.images.push_back(RidgeImage(0.62f, 0.1f, 2, {0.50f, 0.56f, 0.76f, 1}, 0.3f));
    a.images.push_back(RidgeImage(0.52f, 0.05f, 3, {0.36f, 0.60f, 0.48f, 1}, 1.7f));
    // Store() still holds the pictures of earlier builds, so the four new ones are counted from
    // the end.
    size_t first = a.images.size() - 4;
    SceneObject* bg = CreateObject("Background", s.root);
    auto* scroller = bg->AddComponent<LayerScroller>();
    scroller->camera = camera;
    const Vec2 parallax[4] = {{0, 0}, {0.2f, 0.3f}, {0.5f, 0.8f}, {1.0f, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        Material& m = a.Add("BackgroundLayer", "layer", Color::White());
        m.SetTexture("_MainTex", &a.images[first + size_t(i)]);
        m.SetVector("_InitialOffset", {0.1f * float(i), 0, 0, 0});
        SceneObject* layer = CreateObject("Layer" + std::to_string(4 - i), bg);
        auto* r = layer->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Quad), &m);
        r->sortingOrder = i;
        r->castShadows = false;
        s.backgroundLayers[size_t(i)] = r;
        scroller->layers[size_t(i)] = r;
        scroller->parallax[size_t(i)] = parallax[i];
    }
}

// Built inactive and switched on once configured, as a template instance would be.
void AddEffects(RenderTestScene& s) {
    Assets& a = Store();
    SceneObject* effects = CreateObject("Effects", s.root);
    effects->SetActive(false);
    SceneObject* fountain = CreateObject("Fountain", effects);
    // Just above the crate, which shares this x and z and has its top at 0.6 + 1.2 / 2 = 1.2.
    fountain->transform().SetPosition({-1.45f, 1.25f, 0.6f});
    fountain->transform().SetEulerAngles({-90, 0, 0});  // +z up
    s.fountain = fountain->AddComponent<ParticleSystem>();
    ParticleSystem& f = *s.fountain;
    f.main.startLifetime = {0.8f, 1.4f};
    f.main.startSpeed = {2.0f, 3.0f};
    f.main.startSize = {0.08f, 0.16f};
    f.main.startColor = {Color{1, 0.85f, 0.3f}, Color{1, 0.45f, 0.1f}};
    f.main.gravityModifier = 0.35f;
    f.main.simulationSpace = SimulationSpace::World;
    f.emission.rateOverTime = 40;
    f.shape.angle = 18;
    f.shape.radius = 0.08f;
    f.sizeOverLifetime = {true, Curve::Linear(1, 0.2f)};
    f.colorOverLifetime.enabled = true;
    f.colorOverLifetime.color.alphaKeys = {{0, 1}, {0.7f, 1}, {1, 0}};
    f.SetSharedMaterial(&a.Add("ParticleAdditive", "sparks", Color::White()));

    SceneObject* burst = CreateObject("Burst", effects);
    burst->transform().SetPosition({1.3f, 4.3f, 2.5f});
    s.burst = burst->AddComponent<ParticleSystem>();
    ParticleSystem& b = *s.burst;
    b.main.duration = 2.0f;
    b.main.startLifetime = {0.6f, 1.1f};
    b.main.startSpeed = {1.0f, 2.2f};
    b.main.startSize = {0.25f, 0.5f};
    b.main.startColor = {Color{1, 0.75f, 0.3f, 0.9f}, Color{1, 0.35f, 0.1f, 0.9f}};
    // With no steady rate, the particles come from the burst entry alone.
    b.emission.rateOverTime = 0;
    b.emission.bursts = {{0.0f, 30, 40, 1, 0.01f}};
    b.shape.shape = ParticleSystem::Shape::Sphere;
    b.shape.radius = 0.2f;
    b.sizeOverLifetime = {true, Curve::Linear(0.6f, 1.4f)};
    b.colorOverLifetime.enabled = true;
    b.colorOverLifetime.color.alphaKeys = {{0, 1}, {1, 0}};
    b.SetSharedMaterial(&a.Add("ParticleAdditive", "blast", Color::White()));

    SceneObject* orbit = CreateObject("Orbit", effects);
    auto* mover = orbit->AddComponent<Orbiter>();
    mover->centre = {-0.2f, 2.6f, 0.8f};
    // The same point Orbiter computes for angle 0, so the object starts on its circle instead of
    // leaping there, and Spark can be placed right on it.
    orbit->transform().SetPosition(mover->centre + Vec3{kOrbitRadius, 0, 0});
    AddMesh("Spark", PrimitiveType::Sphere, orbit->transform().position(), Vec3::One() * 0.18f,
            a.Add("Lit", "spark", {0.4f, 0.9f, 1.0f}), orbit);
    s.trail = orbit->AddComponent<TrailRenderer>();
    s.trail->time = 0.6f;
    s.trail->widthMultiplier = 0.16f;
    s.trail->widthCurve = Curve::Linear(1, 0);
    s.trail->colorGradient = Gradient::Between({0.5f, 1, 1, 1}, {0.2f, 0.4f, 1, 0});
    s.trail->SetSharedMaterial(&a.Add("ParticleAdditive", "trail", Color::White()));
    effects->SetActive(true);
}

void AddArc(RenderTestScene& s) {
    SceneObject* o = CreateObject("AimArc", s.root);
    s.arc = o->AddComponent<LineRenderer>();
    std::vector<Vec3> points;
    constexpr int kPoints = 24;
    // Gives 25 points on a parabola that starts at (0.45, 1.0), peaks near t = 0.59 at a height of
    // about 1.77 and ends at (2.85, 1.4).
    for (int i = 0; i <= kPoints; ++i) {
        float t = float(i) / kPoints;
        points.push_back({0.45f + t * 2.4f, 1.0f + t * 2.6f - t * t * 2.2f, 0.0f});
    }
    s.arc->SetPositions(points);
    s.arc->startWidth = 0.07f;
    s.arc->endWidth = 0.02f;
    s.arc->startColor = {1, 0.95f, 0.4f, 1};
    s.arc->endColor = {1, 0.3f, 0.2f, 0.2f};
}

}  // namespace

RenderTestScene BuildRenderTestScene() {
    RenderTestScene s;
    Assets& a = Store();
    s.root = CreateObject("RenderTestScene");

    SceneObject* cam = CreateObject("Main Camera", s.root);
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.3f, 2.6f, -7.6f});
    cam->transform().SetEulerAngles({8, 0, 0});
    s.camera = cam->AddComponent<Camera>();
    s.camera->backgroundColor = {0.2f, 0.25f, 0.35f, 1};

    SceneObject* sun = CreateObject("Sun", s.root);
    sun->transform().SetEulerAngles({50, -30, 0});
    s.light = sun->AddComponent<Light>();
    s.light->color = {1, 0.96f, 0.88f};

    // The camera must exist by now, as the scroller is given it to follow.
    AddBackground(s, s.camera);
    Material& ground = a.Add("Lit", "ground", {0.42f, 0.66f, 0.36f});
    // The top face lies at -0.3 + 0.6 / 2 = 0, the level on which crate, ball and barrel rest. The
    // uneven scale stretches the rounded edges as well: the radius of 0.1 becomes 0.9 across and
    // 0.06 high.
    AddMesh("Ground", PrimitiveType::RoundedBox, {0, -0.3f, 1.5f}, {9, 0.6f, 9}, ground, s.root)->castShadows = false;
    s.crate = AddMesh("Crate", PrimitiveType::Box, {-1.45f, 0.6f, 0.6f}, Vec3::One() * 1.2f,
                      a.Add("Lit", "crate", {0.86f, 0.55f, 0.28f}), s.root, {0, 18, 0});
    AddMesh("Ball", PrimitiveType::Sphere, {1.5f, 0.45f, 0.2f}, Vec3::One() * 0.9f,
            a.Add("Lit", "ball", {0.25f, 0.45f, 0.9f}), s.root);
    // The shared cylinder is 2 high, so a y scale of 0.5 makes the barrel 1 high with its base at
    // 0.
    AddMesh("Barrel", PrimitiveType::Cylinder, {-2.6f, 0.5f, 2.4f}, {0.9f, 0.5f, 0.9f},
            a.Add("Lit", "barrel", {0.85f, 0.2f, 0.15f}), s.root);
    AddMesh("Platform", PrimitiveType::RoundedBox, {1.7f, 2.0f, 1.6f}, {2.4f, 0.3f, 1.4f},
            a.Add("Lit", "platform", {0.75f, 0.72f, 0.68f}), s.root);

    const Color skins[2] = {{0.95f, 0.78f, 0.2f}, {0.85f, 0.35f, 0.6f}};
    // The second place is on top of the platform, at 2.0 + 0.3 / 2 = 2.15.
    const Vec3 places[2] = {{0.05f, 0, 0}, {1.7f, 2.15f, 1.6f}};
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = CreateObject(i == 0 ? "Player" : "Enemy", s.root);
        o->transform().SetPosition(places[i]);
        o->transform().SetEulerAngles({0, i == 0 ? 20.0f : -25.0f, 0});
        auto* r = o->AddComponent<SkinnedMeshRenderer>(SharedCharacterMesh(), &a.Add("Lit", "skin", skins[i]));
        // Both characters use one shared mesh; a different blend shape at full weight sets them
        // apart.
        r->SetBlendShapeWeight(i == 0 ? kBlendShapeRoundHead : kBlendShapeFemale, SkinnedMeshRenderer::kMaxWeight);
        s.characters[size_t(i)] = r;
    }
    AddEffects(s);
    AddArc(s);
    return s;
}

// Appends to the list without clearing it. screen.x must not be 0, since the reference height is
// found by dividing by the scale.
void FillDemoUI(UIDrawList& list, Vec2 screen) {
    float u = screen.x / 1080.0f;  // laid out on the 1080-wide reference
    auto quad = [&](float x0, float y0, float x1, float y1, Color c) {
        UIQuad q;
        q.min = {x0 * u, y0 * u};
        q.max = {x1 * u, y1 * u};
        q.color = c;
        list.quads.push_back(q);
    };
    // Screen height in reference units: 540 x 960 pixels give u = 0.5 and top = 1920. Items
    // measured down from top keep their distance to that edge at any aspect ratio.
    float top = screen.y / u;
    quad(0, top - 150, 1080, top, {0.05f, 0.07f, 0.12f, 0.55f});
    for (int i = 0; i < 3; ++i) quad(40 + i * 90.0f, top - 115, 110 + i * 90.0f, top - 45, {1, 0.8f, 0.2f, 1});
    quad(950, top - 125, 1040, top - 35, {1, 1, 1, 0.9f});
    // The two dark bars follow the white square they lie on, so drawing in list order puts them
    // over it.
    quad(975, top - 110, 990, top - 50, {0.1f, 0.1f, 0.15f, 1});
    quad(1000, top - 110, 1015, top - 50, {0.1f, 0.1f, 0.15f, 1});
    quad(240, 120, 840, 300, {0.2f, 0.75f, 0.35f, 0.95f});
    quad(260, 140, 820, 160, {0.12f, 0.5f, 0.22f, 0.95f});
}

}  // namespace engine
