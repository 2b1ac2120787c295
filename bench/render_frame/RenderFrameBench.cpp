// Windowed frame time at 540x960 with a busy scene: 60 lit boxes, 12 characters, 100 particles,
// 3 trails, about 40 UI quads, a shadowing light and four background layers. Prints
// "name: value" lines; skips (exit 0) when there is no display.
//   xvfb-run -a -s "-screen 0 1280x2048x24" ./build/bench/bench_render_frame
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/CharacterMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr int kBoxes = 60;
constexpr int kCharacters = 12;
constexpr int kParticles = 100;
constexpr int kTrails = 3;
constexpr int kUIQuads = 40;
constexpr int kWarmupFrames = 60;
constexpr int kDefaultFrames = 300;

// Moves a trail's object around a circle so its ribbon is always full.
class Circler : public Component {
public:
    Vec3 centre;
    float phase = 0;
    void OnUpdate() override {
        phase += 3.0f * Time::deltaTime();
        transform().SetPosition(centre + Vec3{std::cos(phase), std::sin(phase), 0} * 1.2f);
    }
};

struct BusyScene {
    RenderTestScene base;
    std::vector<Material> materials;
    UIDrawList ui;
};

// Parts that can be left out to see what each costs.
struct Options {
    int frames = kDefaultFrames;
    int shadowMap = 0;  // 0: the renderer's default
    bool shadows = true, background = true, ui = true;
};

void Build(BusyScene& s) {
    s.base = BuildRenderTestScene();  // camera, light, ground, layers, a few props
    RenderTestScene& base = s.base;
    base.fountain->sceneObject()->SetActive(false);  // replaced by the fixed-count system below
    base.burst->sceneObject()->SetActive(false);
    base.trail->sceneObject()->SetActive(false);
    s.materials.reserve(kBoxes + kCharacters);
    for (int i = 0; i < kBoxes; ++i) {
        s.materials.emplace_back("Lit");
        s.materials.back().SetColor(Color{0.3f + 0.01f * float(i), 0.5f, 0.9f - 0.01f * float(i), 1});
        SceneObject* o = CreateObject("Box" + std::to_string(i));
        o->transform().SetPosition({-3.6f + float(i % 10) * 0.8f, 0.3f + float(i / 10) * 0.65f, 3.5f});
        o->transform().SetEulerAngles({0, float(i) * 17.0f, 0});
        o->transform().SetLocalScale(Vec3::One() * 0.5f);
        o->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box), &s.materials.back());
    }
    for (int i = 0; i < kCharacters; ++i) {
        s.materials.emplace_back("Lit");
        s.materials.back().SetColor(Color{0.9f, 0.4f + 0.04f * float(i), 0.3f, 1});
        SceneObject* o = CreateObject("Character" + std::to_string(i));
        o->transform().SetPosition({-3.3f + float(i % 6) * 1.3f, float(i / 6) * 2.2f, 1.5f + float(i / 6)});
        auto* r = o->AddComponent<SkinnedMeshRenderer>(SharedCharacterMesh(), &s.materials.back());
        r->SetBlendShapeWeight(i % 2, 100);
    }
    SceneObject* fx = CreateObject("Particles");
    fx->SetActive(false);
    fx->transform().SetPosition({0, 1, 0});
    fx->transform().SetEulerAngles({-90, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.maxParticles = kParticles;
    ps->main.startLifetime = 1.0f;
    ps->main.startSize = {0.1f, 0.3f};
    ps->main.startSpeed = {1.5f, 3.0f};
    ps->emission.rateOverTime = kParticles * 2;  // the pool stays full
    fx->SetActive(true);
    for (int i = 0; i < kTrails; ++i) {
        SceneObject* o = CreateObject("Trail" + std::to_string(i));
        auto* c = o->AddComponent<Circler>();
        c->centre = {-2.0f + 2.0f * float(i), 3.5f, 0.5f};
        c->phase = float(i) * 2.0f;
        auto* t = o->AddComponent<TrailRenderer>();
        t->time = 0.5f;
        t->widthMultiplier = 0.12f;
    }
    Vec2 screen = Window::Current()->drawableSize();
    FillDemoUI(s.ui, screen);
    for (int i = int(s.ui.quads.size()); i < kUIQuads; ++i) {
        UIQuad q;
        q.min = {20.0f + float(i % 8) * 64, 300.0f + float(i / 8) * 40};
        q.max = q.min + Vec2{52, 30};
        q.color = {1, 1, 1, 0.6f};
        s.ui.quads.push_back(q);
    }
    Engine::Get().System<Renderer>().SetUIDrawList(&s.ui);
}

// CPU time of the calling thread: the part of a frame the main thread spends itself (the
// software rasteriser's own threads come on top), steadier than wall time on a busy machine.
double CpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
// All threads of the process: the whole work of a frame, rasteriser threads included.
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--frames") == 0) opt.frames = std::max(1, std::atoi(argv[i + 1]));
        if (hasValue && std::strcmp(argv[i], "--shadow-map") == 0) opt.shadowMap = std::max(0, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--no-shadows") == 0) opt.shadows = false;
        if (std::strcmp(argv[i], "--no-background") == 0) opt.background = false;
        if (std::strcmp(argv[i], "--no-ui") == 0) opt.ui = false;
    }
    int frames = opt.frames;
    Engine engine;
    WindowOptions options;
    options.vsync = false;
    options.title = "render_frame";
    WindowOpenResult opened = Window::Open(options);
    if (!opened.ok()) {
        std::printf("render_frame: skipped (%s)\n", opened.message.c_str());
        return 0;
    }
    BusyScene scene;
    Build(scene);
    if (opt.shadowMap > 0) engine.System<Renderer>().shadowMapSize = opt.shadowMap;
    scene.base.light->shadows = opt.shadows;
    if (!opt.background)
        for (MeshRenderer* layer : scene.base.backgroundLayers) layer->sceneObject()->SetActive(false);
    if (!opt.ui) engine.System<Renderer>().SetUIDrawList(nullptr);
    engine.RunFrames(kWarmupFrames);
    std::vector<double> ms, cpu;
    ms.reserve(size_t(frames));
    cpu.reserve(size_t(frames));
    double process0 = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuMs();
        engine.RunFrame();
        cpu.push_back(ThreadCpuMs() - c0);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    double processPerFrame = (ProcessCpuMs() - process0) / double(frames);
    Window::Current()->Present();
    const Renderer::FrameStats& st = engine.System<Renderer>().stats();
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= double(ms.size());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render_frame_gl: %s\n", engine.System<Renderer>().gpuDescription().c_str());
    std::printf("render_frame_llvmpipe_threads: %s\n", threads ? threads : "default");
    std::printf("render_frame_size: %dx%d\n", int(Window::Current()->drawableSize().x),
                int(Window::Current()->drawableSize().y));
    std::printf("render_frame_frames: %d\n", frames);
    std::printf("render_frame_shadow_map: %d\n", opt.shadows ? engine.System<Renderer>().shadowMapSize : 0);
    std::printf("render_frame_background_layers: %d\n", opt.background ? 4 : 0);
    std::printf("render_frame_median_ms: %.3f\n", Percentile(ms, 0.5));
    std::printf("render_frame_p90_ms: %.3f\n", Percentile(ms, 0.9));
    std::printf("render_frame_p99_ms: %.3f\n", Percentile(ms, 0.99));
    std::printf("render_frame_mean_ms: %.3f\n", mean);
    std::printf("render_frame_main_thread_cpu_median_ms: %.3f\n", Percentile(cpu, 0.5));
    std::printf("render_frame_all_threads_cpu_mean_ms: %.3f\n", processPerFrame);
    std::printf("render_frame_draw_calls: %d\n", st.drawCalls);
    std::printf("render_frame_meshes_drawn: %d\n", st.meshesDrawn);
    std::printf("render_frame_shadow_casters: %d\n", st.shadowCasters);
    std::printf("render_frame_effect_vertices: %d\n", st.effectVertices);
    std::printf("render_frame_ui_quads: %d\n", st.uiQuads);
    return 0;
}
