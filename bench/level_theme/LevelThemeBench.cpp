// Theming a large level: a level of 40 platforms with shards, colliders and beam columns,
// grounds, walls, crates, plants and the four-layer background, built in code and from a
// template through the data layer; times building it into ready objects and
// WorldManager::Decorate alternating a theme with every material and one with none. Prints
// medians and 99th percentiles.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelTemplateBuild.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "game/GameTypes.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "game/level_objects/CrateBehaviour.h"
#include "game/level_objects/GroundBehaviour.h"
#include "game/level_objects/PlantBehaviour.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/level_objects/Themeable.h"
#include "game/level_objects/WallBehaviour.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

constexpr int kPlatforms = 40, kShards = 8, kBeams = 6, kWalls = 12, kCrates = 16, kPlants = 12, kGrounds = 2;
// Gives 200 build samples and, with two themes per run, 400 Decorate samples for each way of
// building.
constexpr int kRuns = 200;

SceneObject* Child(const char* name, SceneObject* parent) { return CreateObject(name, parent); }

// The root is inactive while its children and references are put together and is switched on last,
// so activation finds every field of PlatformBehaviour that is set here already filled.
void BuildPlatform(SceneObject* level, float x) {
    SceneObject* root = Child("Platform", level);
    root->SetActive(false);
    root->transform().SetPosition({x, 4, 0});
    root->AddComponent<Themeable>();
    auto* p = root->AddComponent<PlatformBehaviour>();
    p->FullPlatform = Child("Full", root);
    p->FullPlatform->AddComponent<MeshRenderer>();
    p->BrokenPlatform = Child("Broken", root);
    p->BrokenPlatform->AddComponent<MeshRenderer>();
    p->PlatformShards = Child("Shards", root);
    for (int i = 0; i < kShards; ++i) {
        SceneObject* s = Child("Shard", p->PlatformShards.Get());
        s->AddComponent<RigidBody>();
        s->AddComponent<SphereCollider>();
        s->AddComponent<MeshRenderer>();
    }
    // Switched off on its own account before the root goes active, so the shards do not come alive
    // with the rest of the platform.
    p->PlatformShards->SetActive(false);
    p->Colliders = Child("Colliders", root);
    p->Colliders->AddComponent<BoxCollider>()->SetSize({4, 1, 2});
    // The collider object holds a reference back to the behaviour on the root, as the Solid object
    // does in the template.
    p->Colliders->AddComponent<PlatformColliderBehaviour>()->Platform = p;
    p->BeamsContainer = Child("Beams", root);
    for (int i = 0; i < kBeams; ++i) Child("Beam", p->BeamsContainer.Get())->AddComponent<MeshRenderer>();
    p->Stand = Child("Stand", root);
    p->Stand->AddComponent<MeshRenderer>();
    root->SetActive(true);
}

// The pointers to members let one function fill the two renderer fields of different classes, such
// as MeshRegular and MeshSquared or BoxRegular and BoxChallenge. The first one gets child A and
// the second gets child B.
template <class B>
void BuildPair(SceneObject* level, const char* name, Ref<MeshRenderer> B::*a, Ref<MeshRenderer> B::*b) {
    SceneObject* o = Child(name, level);
    o->SetActive(false);
    o->AddComponent<Themeable>();
    auto* behaviour = o->AddComponent<B>();
    behaviour->*a = Child("A", o)->AddComponent<MeshRenderer>();
    behaviour->*b = Child("B", o)->AddComponent<MeshRenderer>();
    o->AddComponent<BoxCollider>();
    o->SetActive(true);
}

// There are no references to fill, so the object is not switched off while it is built. B is added
// last, when the renderer and the collider are already on the object.
template <class B>
void BuildSingle(SceneObject* level, const char* name) {
    SceneObject* o = Child(name, level);
    o->AddComponent<Themeable>();
    o->AddComponent<MeshRenderer>();
    o->AddComponent<BoxCollider>();
    o->AddComponent<B>();
}

SceneObject* BuildLevel() {
    SceneObject* level = CreateObject("Level");
    // Only x varies here, over eight values from 0 to 35, while the height is fixed in
    // BuildPlatform.
    for (int i = 0; i < kPlatforms; ++i) BuildPlatform(level, float(i % 8) * 5);
    for (int i = 0; i < kGrounds; ++i)
        BuildPair<GroundBehaviour>(level, "Ground", &GroundBehaviour::MeshRegular, &GroundBehaviour::MeshSquared);
    for (int i = 0; i < kCrates; ++i)
        BuildPair<CrateBehaviour>(level, "Crate", &CrateBehaviour::BoxRegular, &CrateBehaviour::BoxChallenge);
    for (int i = 0; i < kWalls; ++i) BuildSingle<WallBehaviour>(level, "Wall");
    for (int i = 0; i < kPlants; ++i) BuildSingle<PlantBehaviour>(level, "Plant");
    SceneObject* bg = Child("Background", level);
    bg->SetActive(false);
    bg->AddComponent<Themeable>();
    auto* parallax = bg->AddComponent<BackgroundParallaxBehaviour>();
    // Looping over the addresses of the fields makes the assignment go into the behaviour itself
    // and not into a copy of each reference.
    for (Ref<MeshRenderer>* layer : {&parallax->Layer1, &parallax->Layer2, &parallax->Layer3, &parallax->Layer4})
        *layer = Child("Layer", bg)->AddComponent<MeshRenderer>();
    bg->SetActive(true);
    return level;
}

struct Figures {
    double median, p99;
};
// Sorts the caller's samples in place, so their order in time is lost, and needs at least one
// sample. With 200 samples the median is index 100, the upper of the two middle ones, and p99 is
// index 198, the second largest. With 400 samples p99 is index 396.
Figures Summarise(std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}
double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Builds with `build`, then decorates twice (the full theme, then the bare one), kRuns times.
template <class Build>
void Measure(engine::Engine& engine, WorldManager* worlds, const Settings& settings, Build build,
             Korvel::LevelManagement::TemplateLevelManager& loader, std::vector<double>& buildUs,
             std::vector<double>& decorateUs) {
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        SceneObject* level = build();
        auto t1 = std::chrono::steady_clock::now();
        buildUs.push_back(Micros(t0, t1));
        // An untimed frame between building and decorating, so that what the engine does with the
        // new objects in their first frame counts towards neither figure.
        engine.RunFrame();
        for (int world = 0; world < 2; ++world) {
            // World 0 gives level index 0 and world 1 gives the first index one cardinality
            // further on; with a cardinality of 10 that would be 0 and 10. The index has to be set
            // before Decorate, and alternating it makes each call a change of theme.
            loader.currLevelIndex = world * settings.WorldUnlockLevelCardinality;
            auto d0 = std::chrono::steady_clock::now();
            worlds->Decorate();
            auto d1 = std::chrono::steady_clock::now();
            // Both themes go into one list, so the printed median and p99 describe the mix and not
            // either theme alone.
            decorateUs.push_back(Micros(d0, d1));
        }
        // The level is destroyed and a frame is run before the next build, both outside the
        // timings, so that levels do not pile up from run to run.
        Destroy(level);
        engine.RunFrame();
    }
}

// Walks from each object up through its parents and counts it when the walk meets level, so level
// counts itself too. BuildLevel creates 21 objects per platform, 840 for 40 of them, and 84 others
// including the level, which makes 924 before any that components might add.
int CountObjects(engine::Engine& engine, SceneObject* level) {
    int objects = 0;
    engine.ForEachObject(
        [&](SceneObject* o) {
            for (SceneObject* p = o; p; p = p->parent())
                if (p == level) {
                    ++objects;
                    break;
                }
        },
        true);
    return objects;
}

// Reorders the samples through Summarise, so it belongs after all use of them in time order.
void Print(const char* what, std::vector<double>& us) {
    Figures f = Summarise(us);
    std::printf("%s: median %.1f us, p99 %.1f us\n", what, f.median, f.p99);
}

}  // namespace

int main() {
    Log::SetQuiet(true);
    Engine engine;
    // The engine's frames run on a virtual clock, while the samples are taken from steady_clock.
    engine.SetClock(std::make_unique<VirtualClock>(60.0));
    // The types are registered before the data loads because the templates refer to components by
    // name, for example "PlatformBehaviour".
    RegisterEngineDataTypes();
    RegisterLevelObjectTypes();
    // Declared here so that the directory lasts through all the instantiations; root is a
    // reference into it.
    kbtest::ScratchDir scratch("kb_bench_level_theme");
    const std::filesystem::path& root = scratch.path();
    const char* levelPath =
        level_theme_bench::WriteLevelData(root, std::filesystem::path(KB_SOURCE_DATA_DIR) / "project.json");
    if (!InitData(root)) {
        std::fprintf(stderr, "the bench's data root did not load\n");
        return 1;
    }
    // Set up before the template is first used, so problems met during the measured runs are
    // gathered too. They are read once the timing is over.
    DataErrorCollector collector;
    TemplateRef levelTemplate(levelPath);
    Settings settings;
    // The game's singletons receive addresses of locals of main, here and for the loader and the
    // themes below. These locals have to outlive every Decorate call.
    GameManager::Instance()->settings = &settings;
    Korvel::LevelManagement::TemplateLevelManager loader;
    LevelManager::Instance()->templateLevelManager = &loader;
    Material stone("Lit", "stone"), brick("Lit", "brick"), grass("Lit", "grass"), wood("Lit", "wood"),
        leaf("Lit", "leaf"), sky("BackgroundLayer", "sky");
    // One background serves both themes, so the themes differ in the object materials and the
    // platform beams and not in the sky.
    BackgroundObject background;
    background.Layer1Material = background.Layer2Material = background.Layer3Material = background.Layer4Material =
        &sky;
    ThemeObject full, bare;
    full.PlatformMaterial = &stone;
    full.WallMaterial = &brick;
    full.GroundMaterial = &grass;
    full.CrateMaterial = &wood;
    full.PlantMaterial = &leaf;
    full.Backgrounds = {&background};
    // The five object materials stay unset in this theme, which makes it the one without
    // materials.
    bare.Backgrounds = {&background};
    bare.HidePlatformBeams = true;
    WorldManager* worlds = WorldManager::Instance();
    // The order is tied to Measure, which asks for world 0 as the full theme and world 1 as the
    // bare one.
    worlds->Themes = {&full, &bare};

    std::vector<double> codeBuild, codeDecorate, dataBuild, dataDecorate;
    Measure(
        engine, worlds, settings, [] { return BuildLevel(); }, loader, codeBuild, codeDecorate);
    Measure(
        engine, worlds, settings, [&] { return levelTemplate.Instantiate(); }, loader, dataBuild, dataDecorate);

    // Counting uses levels built for that alone, after the runs, so the walk over the objects does
    // not fall into any sample.
    SceneObject* probe = levelTemplate.Instantiate();
    for (const DataError& e : collector.errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    // An error in the data ends the bench before a figure is printed, since timings of a partly
    // built level would mislead.
    if (!collector.errors().empty()) return 1;
    int dataObjects = probe ? CountObjects(engine, probe) : 0;
    Destroy(probe);
    probe = BuildLevel();
    int codeObjects = CountObjects(engine, probe);
    Destroy(probe);
    engine.RunFrame();

    std::printf("level in code: %d objects (%d platforms)\n", codeObjects, kPlatforms);
    Print("  build into live objects", codeBuild);
    Print("  Decorate", codeDecorate);
    std::printf("level template through the data layer: %d objects\n", dataObjects);
    Print("  Instantiate into ready objects", dataBuild);
    Print("  Decorate", dataDecorate);
    return 0;
}
