// Building a level template into ready objects and theming it, with the game's own data: the
// largest level of the normal and challenge level lists, and a synthesized busy level of the
// real level object and enemy templates (its beam columns made by the --rebuild-beams tool).
// A build is Instantiate (every OnCreate and OnEnable run) plus pushing the new bodies into the
// physics world; theming is WorldManager::Decorate, alternating two worlds' themes. The first
// load of each level (compiling its template, loading its assets) and the frame after a build
// (the new components' OnStart and the first physics step) are reported apart. Prints
// medians and 99th percentiles against the budgets; asserts nothing about time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/BeamRebuilder.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPaths.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "game/GameTypes.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/LevelSetTemplate.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/ThemeObject.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Copies the game's data to a scratch root, adds a generated level, and times building, theming
// and running a first frame of two levels. The generated file has to be written, loaded, given its
// beam columns and loaded again before anything is measured. main then hangs its own settings,
// level loader and themes on the game's singletons. Measure steers WorldManager::Decorate by
// changing currLevelIndex on that shared loader, so the loader must be installed before Measure
// runs, and the singletons are cleared again before the locals they point to go away.
constexpr int kRuns = 300;
constexpr double kBuildBudgetMs = 5.0, kThemeBudgetMs = 1.0;
// Path below the data root, without the extension: main adds ".json" to write the file, while
// BeamRebuilder and Templates::Load take it as it is. Its directory has to match the one main
// creates.
constexpr const char* kSynthesized = "levels/bench/Synthesized";
const char* const kLevelLists[] = {"assets/levels/Levels", "assets/levels/ChallengeLevels"};

// The JSON of one template instance at z 0. Both strings are copied into the result, so callers
// may pass the c_str() of a temporary.
Json At(const char* templ, const char* name, double x, double y) {
    return {{"template", templ}, {"name", name}, {"transform", {{"position", {x, y, 0}}}}};
}

// About forty instances of the game's templates in a 14-unit-wide climb: platforms of the
// three kinds, shooters and stabbers, barrels, saws, crates, walls, plants, a ground, two side
// walls and the background.
Json SynthesizedLevel() {
    Json children = Json::array();
    children.push_back(At("templates/level_objects/Ground", "Ground", 0, -0.5));
    children.push_back(At("templates/level_objects/SideWall", "LeftWall", -8, 12));
    children.push_back(At("templates/level_objects/SideWall", "RightWall", 8, 12));
    children.push_back(At("templates/level_objects/Background", "Background", 0, 10));
    // A plain object with no template; the Level component below refers to it by this name.
    children.push_back({{"name", "PlayerSpawn"}, {"transform", {{"position", {-5, 1, 0}}}}});
    const char* kinds[] = {"templates/level_objects/Platform", "templates/level_objects/PlatformBroken",
                           "templates/level_objects/PlatformOneWay"};
    // With the ground, two side walls and background these make 40 template instances: 4 + 14 + 10
    // + 4 + 2 and three objects for each of the 2 pairs. PlayerSpawn is the 41st child.
    constexpr int kPlatforms = 14, kEnemies = 10, kBarrels = 4, kSaws = 2, kPairs = 2;
    for (int i = 0; i < kPlatforms; ++i) {
        // Platforms alternate sides with a small shift and rise 2.5 units each: i = 0 gives (-5,
        // 3), i = 1 gives (4, 5.5), i = 2 gives (-3, 8). x stays within -5 to 5, between the side
        // walls at -8 and 8, and the last platform is at y 35.5.
        double x = (i % 2 ? 4.0 : -4.0) + (i % 3) - 1, y = 3.0 + 2.5 * i;
        children.push_back(At(kinds[i % 3], ("Platform" + std::to_string(i)).c_str(), x, y));
        // The first ten platforms each carry an enemy, placed 0.25 above the platform's own
        // position.
        if (i < kEnemies) {
            Json enemy = At("templates/Enemy", ("Enemy" + std::to_string(i)).c_str(), x, y + 0.25);
            // Every third enemy is a stabber: 0, 3, 6 and 9, leaving six shooters. Since i % 3
            // also picks the platform kind, the stabbers all stand on the plain Platform.
            enemy["overrides"] = Json::array({{{"path", ""},
                                               {"component", "EnemyController"},
                                               {"fields", {{"_attackKind", i % 3 ? "Shooter" : "Stabber"}}}}});
            children.push_back(enemy);
        }
    }
    for (int i = 0; i < kBarrels; ++i)
        children.push_back(
            At("templates/level_objects/Barrel", ("Barrel" + std::to_string(i)).c_str(), -6 + 4 * i, 0.5));
    for (int i = 0; i < kSaws; ++i)
        children.push_back(At("templates/level_objects/Saw", ("Saw" + std::to_string(i)).c_str(), -3 + 6 * i, 20));
    for (int i = 0; i < kPairs; ++i) {
        children.push_back(At("templates/level_objects/Crate", ("Crate" + std::to_string(i)).c_str(), 2 + i, 0.5));
        children.push_back(At("templates/level_objects/Wall", ("Wall" + std::to_string(i)).c_str(), -1 + 2 * i, 2));
        children.push_back(At("templates/level_objects/Plant", ("Plant" + std::to_string(i)).c_str(), 5 + i, 0.5));
    }
    return {{"name", "Synthesized"},
            {"components", {{{"type", "Level"}, {"playerSpawnPoint", {{"ref", "PlayerSpawn"}}}}}},
            {"children", children}};
}

struct Figures {
    double median, p99;
};
// Sorts its own copy and needs at least one value. 300 samples give the median from index 150 and
// p99 from index 297.
Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}
double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Calls fn once and returns the milliseconds it took. A result of the timed work has to leave
// through a captured reference, as callers do with the handle they load.
template <class Fn>
double Timed(Fn&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return Ms(t0, std::chrono::steady_clock::now());
}

// Counts o itself as well as everything below it, so o must not be null.
int CountObjects(const SceneObject* o) {
    int n = 1;
    for (const auto& c : o->children()) n += CountObjects(c.get());
    return n;
}

struct LevelFigures {
    std::string path;
    int objects = 0, platforms = 0, enemies = 0, colliders = 0;
    double compileMs = 0, firstBuildMs = 0;
    // The braces matter: Figures has no default values of its own, and these stay zero when
    // Measure returns early.
    Figures build{}, theme{}, frame{};
};

// Each run builds the level, themes it twice, runs one frame and destroys it. Run 0 supplies the
// first build time and the object counts and is left out of the samples, hence 301 passes for 300
// builds. If a build yields nothing, the figures gathered so far are returned with the medians
// still zero.
LevelFigures Measure(Engine& engine, const TemplateHandle& level, double compileMs, WorldManager& worlds,
                     Korvel::LevelManagement::TemplateLevelManager& loader, const Settings& settings) {
    LevelFigures f;
    f.path = level.path();
    f.compileMs = compileMs;
    std::vector<double> build, theme, frame;
    for (int run = 0; run <= kRuns; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        SceneObject* built = level.Instantiate();
        // Inside the timed span, because a build counts as finished only once its bodies are in
        // the physics world.
        Physics::SyncTransforms();
        auto t1 = std::chrono::steady_clock::now();
        if (!built) return f;
        if (run == 0) {
            f.firstBuildMs = Ms(t0, t1);
            f.objects = CountObjects(built);
            // The counts are taken after t1, so walking the tree adds nothing to the build time.
            f.platforms = int(built->GetAllInChildren<PlatformBehaviour>().size());
            f.enemies = int(built->GetAllInChildren<EnemyController>().size());
            f.colliders = int(built->GetAllInChildren<Collider>().size());
        } else {
            build.push_back(Ms(t0, t1));
        }
        for (int world = 0; world < 2; ++world) {
            // Switches between level index 0 and WorldUnlockLevelCardinality. Even runs use 0 and
            // then the other, odd runs the reverse, so each index is timed equally often on a
            // freshly built level and on one already themed. That gives 600 theme samples.
            loader.currLevelIndex = (run + world) % 2 * settings.WorldUnlockLevelCardinality;
            auto d0 = std::chrono::steady_clock::now();
            worlds.Decorate();
            auto d1 = std::chrono::steady_clock::now();
            if (run > 0) theme.push_back(Ms(d0, d1));
        }
        double frameMs = Timed([&] { engine.RunFrame(); });
        if (run > 0) frame.push_back(frameMs);
        // The frame after Destroy is not timed, which keeps the cost of clearing the old level
        // away from the next run's figures.
        Destroy(built);
        engine.RunFrame();
    }
    f.build = Summarise(build);
    f.theme = Summarise(theme);
    f.frame = Summarise(frame);
    return f;
}

void Print(const LevelFigures& f, const char* what) {
    std::printf("%s %s: %d objects (%d platforms, %d enemies, %d active colliders)\n", what, f.path.c_str(), f.objects,
                f.platforms, f.enemies, f.colliders);
    std::printf("  first load (compiles the template, loads its assets): %.3f ms; first build %.3f ms\n", f.compileMs,
                f.firstBuildMs);
    std::printf("  build into ready objects: median %.3f ms, p99 %.3f ms (budget %.1f ms)\n", f.build.median,
                f.build.p99, kBuildBudgetMs);
    std::printf("  apply a theme:            median %.3f ms, p99 %.3f ms (budget %.1f ms)\n", f.theme.median,
                f.theme.p99, kThemeBudgetMs);
    std::printf("  the frame after (every OnStart, the first physics step): median %.3f ms, p99 %.3f ms\n",
                f.frame.median, f.frame.p99);
}

// The template of the level lists with the most objects (an empty handle when none loads),
// and how long its first load took.
TemplateHandle LargestListedLevel(int& listed, double& compileMs) {
    // compileMs is written only when a level is chosen, so the caller must initialise it. listed
    // counts every entry that loads, including one that appears in both lists.
    TemplateHandle largest;
    listed = 0;
    for (const char* list : kLevelLists) {
        auto* set = AssetDatabase::Load<Korvel::LevelManagement::LevelSetTemplate>(list);
        if (!set) continue;
        for (const TemplateRef& ref : set->levelTemplates) {
            TemplateHandle h;
            double ms = Timed([&] { h = ref.Get(); });
            if (!h) continue;
            ++listed;
            // Strictly greater, so the first of equal levels wins. A level listed a second time
            // therefore cannot replace the time of its first load with that of a repeated one.
            if (!largest || h.objectCount() > largest.objectCount()) {
                largest = h;
                compileMs = ms;
            }
        }
    }
    return largest;
}

// Rebuilds each asset path from the file name without its extension and skips themes that do not
// load, so the comparison below can follow the pointers unchecked.
void LoadThemes(WorldManager& worlds) {
    for (const auto& entry : fs::directory_iterator(DataPaths::Root() / "assets/themes")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = "assets/themes/" + entry.path().stem().string();
        if (auto* theme = AssetDatabase::Load<ThemeObject>(path)) worlds.Themes.push_back(theme);
    }
    // Directory iteration has no guaranteed order; sorting by path gives each theme the same index
    // on every machine.
    std::sort(worlds.Themes.begin(), worlds.Themes.end(),
              [](const ThemeObject* a, const ThemeObject* b) { return a->path() < b->path(); });
}

}  // namespace

// Optional argument: the data directory to copy and measure (default: the source tree's data/).
int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Engine engine;
    // The engine gets a virtual clock, while the figures are taken from steady_clock.
    engine.SetClock(std::make_unique<VirtualClock>(60.0));
    RegisterEngineDataTypes();
    RegisterGameTypes();
    // A scratch copy of the game's data, so the synthesized level can sit among the real ones.
    kbtest::ScratchDir scratch("kb_bench_level_build");
    const fs::path& root = scratch.path();
    scratch.CopyFrom(argc > 1 ? fs::path(argv[1]) : fs::path(KB_SOURCE_DATA_DIR));
    fs::create_directories(root / "levels/bench");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // InitData reads the root.
    std::ofstream(root / (std::string(kSynthesized) + ".json")) << SynthesizedLevel().dump(2) << "\n";
    if (!InitData(root)) {
        std::fprintf(stderr, "the bench's data root did not load\n");
        return 1;
    }
    kickback::BeamRebuilder::Result columns = kickback::BeamRebuilder::Run(kSynthesized);
    for (const std::string& e : columns.errors) std::fprintf(stderr, "%s\n", e.c_str());
    engine.RunFrame();
    if (!columns.ok() || !InitData(root)) return 1;  // InitData again: forget the template read before the rewrite

    int status = 0;
    {
        // Starts after both InitData calls, so it gathers what goes wrong from loading the
        // settings onwards; anything it holds makes the exit status 1.
        DataErrorCollector collector;
        Settings* settings = AssetDatabase::Load<Settings>("assets/tuning/Settings");
        // Default settings used when the asset does not load. It is a local of this block, which
        // is why the GameManager pointer is cleared at the end.
        Settings fallback;
        if (!settings) settings = &fallback;
        GameManager::Instance()->settings = settings;
        Korvel::LevelManagement::TemplateLevelManager loader;
        LevelManager::Instance()->templateLevelManager = &loader;
        WorldManager& worlds = *WorldManager::Instance();
        LoadThemes(worlds);

        int listed = 0;
        double largestMs = 0;
        // Done before the synthesized level is loaded, so each listed level's time is taken the
        // first time this function asks for it.
        TemplateHandle largest = LargestListedLevel(listed, largestMs);
        TemplateHandle synthesized;
        double synthesizedMs = Timed([&] { synthesized = Templates::Load(kSynthesized); });
        std::printf("level build and theme, %d runs each, %zu themes; %d levels listed\n", kRuns, worlds.Themes.size(),
                    listed);
        // A level that did not load is skipped here and turns the exit status to 1 below, while
        // the other one is still measured.
        if (largest) Print(Measure(engine, largest, largestMs, worlds, loader, *settings), "largest listed level");
        if (synthesized)
            Print(Measure(engine, synthesized, synthesizedMs, worlds, loader, *settings), "synthesized level");
        std::printf("  (%zu beam columns made by --rebuild-beams)\n", columns.changed.size());
        for (const DataError& e : collector.errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        if (!collector.errors().empty() || !largest || !synthesized) status = 1;
        // The singletons reached through Instance() are not owned by this block, but loader and
        // fallback are, so the pointers to them must be dropped before it ends.
        worlds.Themes.clear();
        LevelManager::Instance()->templateLevelManager = nullptr;
        GameManager::Instance()->settings = nullptr;
    }
    return status;
}
