// Instancing big templates: a flat one (40 objects x 5 components, references among them)
// and a nested one (40 instances of a 5-object template = 200 objects, with overrides and
// references into the instances). Prints "name: value" lines; times are per instance.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Reflect.h"
#include "engine/data/Templates.h"
#include "engine/scene/Engine.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Writes a small data project into a scratch directory as JSON, loads it through the engine's data
// system and times making and freeing objects from its templates. The JSON builders and
// RegisterBenchTypes are tied together by strings: a component type or field in the JSON has to be
// spelled as it is registered. main writes the files first, then registers the types and calls
// InitData, and only then does Measure load a template by its path under the root, without the
// extension. Each run destroys what it instantiated before the next begins.
constexpr int kObjects = 40;
constexpr int kUnits = 40;
constexpr int kRuns = 2000;
// Leading runs whose times are dropped, so that one-time costs of the first instances stay out of
// the median and p99.
constexpr int kWarmup = 50;

struct Health : Component {
    float current = 100;
    float maximum = 100;
    Color tint;
    Ref<SceneObject> owner;
};
struct Aim : Component {
    Vec3 offset;
    Ref<Health> health;
    // The JSON gives these as whole numbers (1, 2, 3); they are held as floats.
    std::vector<float> steps;
};
struct Label : Component {
    std::string text;
    int size = 12;
    bool visible = true;
};
struct Link : Component {
    Ref<SceneObject> next;
    Ref<Aim> aim;
};
struct Group : Component {
    std::vector<Ref<SceneObject>> members;
    float speed = 1;
};

void RegisterBenchTypes() {
    Reflect<Health>("Health")
        .Field("current", &Health::current)
        .Field("maximum", &Health::maximum)
        .Field("tint", &Health::tint)
        .Field("owner", &Health::owner);
    Reflect<Aim>("Aim").Field("offset", &Aim::offset).Field("health", &Aim::health).Field("steps", &Aim::steps);
    Reflect<Label>("Label").Field("text", &Label::text).Field("size", &Label::size).Field("visible", &Label::visible);
    Reflect<Link>("Link").Field("next", &Link::next).Field("aim", &Link::aim);
    Reflect<Group>("Group").Field("members", &Group::members).Field("speed", &Group::speed);
}

// self and next are names of direct children of the template root, so they serve as reference
// paths as they stand. A ref with only a path fills a Ref<SceneObject>; one that also names a
// component fills a Ref to that component, such as Ref<Health>. The explicit Json::array matters
// because nlohmann turns a braced list of string-keyed pairs into an object.
Json FiveComponents(const std::string& self, const std::string& next) {
    return Json::array({
        {{"type", "Health"}, {"current", 80}, {"tint", "#ff8800"}, {"owner", {{"ref", self}}}},
        {{"type", "Aim"},
         {"offset", {0, 1, 0}},
         {"health", {{"ref", self}, {"component", "Health"}}},
         {"steps", {1, 2, 3}}},
        {{"type", "Label"}, {"text", "unit " + self}, {"size", 14}},
        {{"type", "Link"}, {"next", {{"ref", next}}}, {"aim", {{"ref", next}, {"component", "Aim"}}}},
        {{"type", "Group"}, {"members", Json::array({{{"ref", self}}, {{"ref", next}}})}, {"speed", 2}},
    });
}

// 40 objects under one root, each with 5 components referring to itself and the next one.
Json FlatTemplate() {
    Json children = Json::array();
    for (int i = 0; i < kObjects; ++i) {
        // The modulo closes the chain: O0 points to O1 and O39 back to O0, so references run both
        // forwards and backwards through the child list.
        std::string self = "O" + std::to_string(i), next = "O" + std::to_string((i + 1) % kObjects);
        children.push_back(
            {{"name", self}, {"transform", {{"position", {i, 0, 0}}}}, {"components", FiveComponents(self, next)}});
    }
    return {{"name", "Flat"}, {"children", children}};
}

// A 5-object unit with references inside it.
Json UnitTemplate() {
    // path is the part's own place below the unit root, so each Health owner refers to the object
    // it sits on: Arm passes "Body/Arm". next is also a path from the unit root, not from the
    // part.
    auto part = [](const char* name, const char* next, const char* path) {
        return Json{{"name", name},
                    {"components", Json::array({{{"type", "Health"}, {"owner", {{"ref", path}}}},
                                                {{"type", "Link"}, {"next", {{"ref", next}}}}})}};
    };
    // Body and Head refer to each other, so neither order of creating them would have every target
    // ready beforehand.
    Json body = part("Body", "Head", "Body");
    body["children"] = Json::array({part("Arm", "Body", "Body/Arm"), part("Leg", "Body", "Body/Leg")});
    Json members = Json::array({Json{{"ref", "Body"}}, Json{{"ref", "Body/Arm"}}});
    Json components =
        Json::array({Json{{"type", "Group"}, {"members", members}}, Json{{"type", "Label"}, {"text", "unit"}}});
    return {
        {"name", "Unit"}, {"components", components}, {"children", Json::array({part("Head", "Body", "Head"), body})}};
}

// 40 unit instances, each with an override and the root referring into them.
Json SquadTemplate() {
    Json children = Json::array();
    Json members = Json::array();
    for (int i = 0; i < kUnits; ++i) {
        std::string name = "U" + std::to_string(i);
        // The override reaches into the instance: for U7 it sets current to 7 on Body's Health and
        // points owner at U7 itself, a name that exists in Squad and not inside Unit.
        children.push_back({{"template", "templates/Unit"},
                            {"name", name},
                            {"transform", {{"position", {i, 0, 0}}}},
                            {"overrides", Json::array({{{"path", "Body"},
                                                        {"component", "Health"},
                                                        {"fields", {{"current", i}, {"owner", {{"ref", name}}}}}}})}});
        // Paths in the outer template start with the instance name, as in "U7/Body/Arm".
        members.push_back({{"ref", name + "/Body/Arm"}});
    }
    return {{"name", "Squad"},
            {"components", Json::array({{{"type", "Group"}, {"members", members}}})},
            {"children", children}};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// anything reads it.
void Write(const std::filesystem::path& file, const Json& j) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Stats {
    double median = 0, p99 = 0;
};
// Takes a copy because it sorts, and needs at least one value. With 2000 samples the median is the
// element at index 1000 and p99 the one at index 1980.
Stats Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

size_t CountComponents(const SceneObject* o) {
    size_t n = o->components().size();
    for (const auto& c : o->children()) n += CountComponents(c.get());
    return n;
}

// Loads the template once, timed on its own, then takes three spans from each run: a to b is
// Instantiate, c to d the frame after Destroy, and d to e Build together with freeing its result.
// A template that does not load prints an error line in place of figures.
void Measure(const char* name, const char* path, Engine& engine) {
    auto t0 = std::chrono::steady_clock::now();
    TemplateHandle t = Templates::Load(path);
    double compileMs = Micros(std::chrono::steady_clock::now() - t0) / 1000.0;
    if (!t) {
        std::printf("%s_error: template failed to load\n", name);
        return;
    }
    std::vector<double> instantiate, destroy, build;
    size_t components = 0;
    for (int run = 0; run < kWarmup + kRuns; ++run) {
        auto a = std::chrono::steady_clock::now();
        SceneObject* o = t.Instantiate();
        auto b = std::chrono::steady_clock::now();
        // Counting walks the whole tree, so it sits between b and c where no span covers it. The
        // Destroy call falls there too, which leaves only the following frame in the destroy
        // figure.
        components = CountComponents(o);
        Destroy(o);
        auto c = std::chrono::steady_clock::now();
        engine.RunFrame();
        auto d = std::chrono::steady_clock::now();
        std::unique_ptr<SceneObject> unadopted = t.Build();
        // Freed before e is read, so the build figure includes the cost of tearing the objects
        // down.
        unadopted.reset();
        auto e = std::chrono::steady_clock::now();
        if (run < kWarmup) continue;
        instantiate.push_back(Micros(b - a));
        destroy.push_back(Micros(d - c));
        build.push_back(Micros(e - d));
    }
    Stats inst = Summarise(instantiate), des = Summarise(destroy), bld = Summarise(build);
    std::printf("%s_objects: %zu\n", name, t.objectCount());
    std::printf("%s_components: %zu\n", name, components);
    std::printf("%s_compile_ms: %.3f\n", name, compileMs);
    std::printf("%s_instantiate_median_us: %.1f\n", name, inst.median);
    std::printf("%s_instantiate_p99_us: %.1f\n", name, inst.p99);
    std::printf("%s_destroy_frame_median_us: %.1f\n", name, des.median);
    std::printf("%s_build_and_free_unadopted_median_us: %.1f\n", name, bld.median);
}

}  // namespace

int main() {
    kbtest::ScratchDir scratch("kb_bench_data_templates");
    const std::filesystem::path& root = scratch.path();
    Write(root / "project.json", {{"tags", {"Untagged"}}, {"layers", {{"0", "Default"}}}});
    Write(root / "templates/Flat.json", FlatTemplate());
    Write(root / "templates/Unit.json", UnitTemplate());
    Write(root / "templates/Squad.json", SquadTemplate());

    int status = 0;
    {
        // This scope ends the engine before the scratch directory, which was declared earlier and
        // so outlives it.
        Engine engine;
        RegisterBenchTypes();
        // Created before InitData, so that it is already in place while the project and the
        // templates load.
        DataErrorCollector errors;
        if (!InitData(root)) status = 1;
        std::printf("runs: %d\n", kRuns);
        Measure("flat_40x5", "templates/Flat", engine);
        Measure("nested_40x5objects", "templates/Squad", engine);
        std::printf("data_errors: %zu\n", errors.errors().size());
        if (!errors.empty()) status = 1;
    }
    return status;
}
