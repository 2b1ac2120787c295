// Windowed frame time at 540x960 in the busiest level the game ships (see
// support/BusiestLevel.h), drawn with its world's theme and the game's HUD over it: the game
// scene started by the game's own level loading, the player firing every 0.3 s through the
// pointer path, enemies firing back. The level is won in seconds, so it is played from its start
// in a fresh game (and window) until enough frames of play, after each run's first second, are
// measured. Prints "name: value" lines; skips (exit 0) when there is no display.
//   xvfb-run -a -s "-screen 0 1280x2048x24" ./build/bench/bench_render_frame
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "game/player/PlayerController.h"
#include "support/BusiestLevel.h"
#include "support/SteadyFire.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmupFrames = 60;
constexpr int kDefaultFrames = 300;
constexpr int kMaxRuns = 20;

// Parts that can be left out to see what each costs.
struct Options {
    int frames = kDefaultFrames;
    int shadowMap = 0;  // 0: the renderer's default
    bool shadows = true, background = true, ui = true;
};

Options ReadOptions(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--frames") == 0) opt.frames = std::max(1, std::atoi(argv[i + 1]));
        if (hasValue && std::strcmp(argv[i], "--shadow-map") == 0) opt.shadowMap = std::max(0, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--no-shadows") == 0) opt.shadows = false;
        if (std::strcmp(argv[i], "--no-background") == 0) opt.background = false;
        if (std::strcmp(argv[i], "--no-ui") == 0) opt.ui = false;
    }
    return opt;
}

// The level's parallax background layers that draw (0 once switched off).
int ApplyOptions(const Options& opt) {
    Renderer& renderer = Engine::Get().System<Renderer>();
    if (opt.shadowMap > 0) renderer.shadowMapSize = opt.shadowMap;
    for (Light* light : FindAll<Light>()) light->shadows = opt.shadows;
    renderer.SetUIDrawList(opt.ui ? &UISystem::Get().drawList() : nullptr);
    int layers = 0;
    for (BackgroundParallaxBehaviour* background : FindAll<BackgroundParallaxBehaviour>()) {
        if (!opt.background) background->sceneObject()->SetActive(false);
        layers += opt.background * (background->_layer1Active + background->_layer2Active + background->_layer3Active +
                                    background->_layer4Active);
    }
    return layers;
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

struct Figures {
    std::vector<double> ms, cpu;
    double processMs = 0;
    int runs = 0, backgroundLayers = 0, shadowMap = 0;
    Renderer::FrameStats stats;
    std::string gpu;
};

enum class RunResult { Measured, NoDisplay, Failed };

// One run of the level in a fresh game and window.
RunResult Run(const Options& opt, const bench::BusiestLevel& level, Figures& f) {
    kbtest::HeadlessGame game;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.title = "render_frame";
    WindowOpenResult opened = Window::Open(options);
    if (!opened.ok()) {
        std::printf("render_frame: skipped (%s)\n", opened.message.c_str());
        return RunResult::NoDisplay;
    }
    game.engine().SetRendering(true);
    if (!bench::StartPlaying(game, level)) {
        std::fprintf(stderr, "render_frame: %s did not start\n", level.path.c_str());
        return RunResult::Failed;
    }
    PlayerController::Instance->canDie = false;  // enemy hits are absorbed and the run goes on
    f.backgroundLayers = ApplyOptions(opt);
    bench::SteadyFire finger;
    Engine& engine = game.engine();
    int frame = 0;
    for (; frame < kWarmupFrames && bench::InPlay(); ++frame) {
        finger.Drive(frame);
        engine.RunFrame();
    }
    double process0 = ProcessCpuMs();
    while (bench::InPlay() && int(f.ms.size()) < opt.frames) {
        finger.Drive(frame++);
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuMs();
        engine.RunFrame();
        f.cpu.push_back(ThreadCpuMs() - c0);
        auto t1 = std::chrono::steady_clock::now();
        f.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    f.processMs += ProcessCpuMs() - process0;
    ++f.runs;
    f.stats = engine.System<Renderer>().stats();
    f.gpu = engine.System<Renderer>().gpuDescription();
    f.shadowMap = opt.shadows ? engine.System<Renderer>().shadowMapSize : 0;
    return RunResult::Measured;
}

void Print(const bench::BusiestLevel& level, const Figures& f) {
    double mean = 0;
    for (double v : f.ms) mean += v;
    mean /= double(f.ms.size());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render_frame_level: %s (%d enemies, the most of the shipped levels; %d runs)\n", level.path.c_str(),
                level.enemies, f.runs);
    std::printf("render_frame_gl: %s\n", f.gpu.c_str());
    std::printf("render_frame_llvmpipe_threads: %s\n", threads ? threads : "default");
    std::printf("render_frame_size: %dx%d\n", kWidth, kHeight);
    std::printf("render_frame_frames: %zu\n", f.ms.size());
    std::printf("render_frame_shadow_map: %d\n", f.shadowMap);
    std::printf("render_frame_background_layers: %d\n", f.backgroundLayers);
    std::printf("render_frame_median_ms: %.3f   (budget 16 ms)\n", Percentile(f.ms, 0.5));
    std::printf("render_frame_p90_ms: %.3f\n", Percentile(f.ms, 0.9));
    std::printf("render_frame_p99_ms: %.3f\n", Percentile(f.ms, 0.99));
    std::printf("render_frame_mean_ms: %.3f\n", mean);
    std::printf("render_frame_main_thread_cpu_median_ms: %.3f\n", Percentile(f.cpu, 0.5));
    std::printf("render_frame_all_threads_cpu_mean_ms: %.3f\n", f.processMs / double(f.ms.size()));
    std::printf("render_frame_draw_calls: %d\n", f.stats.drawCalls);
    std::printf("render_frame_meshes_drawn: %d\n", f.stats.meshesDrawn);
    std::printf("render_frame_shadow_casters: %d\n", f.stats.shadowCasters);
    std::printf("render_frame_effect_vertices: %d\n", f.stats.effectVertices);
    std::printf("render_frame_ui_quads: %d\n", f.stats.uiQuads);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = ReadOptions(argc, argv);
    bench::BusiestLevel busiest = bench::FindBusiestLevel();
    if (!busiest.found) {
        std::fprintf(stderr, "render_frame: no shipped level loaded\n");
        return 1;
    }
    Figures figures;
    figures.ms.reserve(size_t(opt.frames));
    figures.cpu.reserve(size_t(opt.frames));
    while (int(figures.ms.size()) < opt.frames && figures.runs < kMaxRuns) {
        RunResult r = Run(opt, busiest, figures);
        if (r == RunResult::NoDisplay) return 0;
        if (r == RunResult::Failed) return 1;
    }
    Print(busiest, figures);
    return 0;
}
