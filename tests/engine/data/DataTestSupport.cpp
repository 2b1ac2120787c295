/*
 * Describes the data tests' structs to the engine's type registry, so that JSON can build them,
 * and gives those tests a disposable data root. RegisterTestTypes has to run before a template or
 * asset naming these types is loaded. It also adds a sprite loader, which finds files through
 * DataPaths and therefore looks under whichever root TempDataRoot has installed. LifeProbe
 * callbacks append to one shared log that outlives the objects writing to it.
 */
#include "tests/engine/data/DataTestSupport.h"

#include <map>
#include <memory>

#include "engine/data/DataPaths.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflect.h"
#include "engine/data/ResourceLoaders.h"

// Entries pair value with text, so the gap between Calm (0) and Angry (5) needs no filler. Both
// "Angry" and 5 load as Angry, while 3 matches no entry and is rejected.
template <>
struct engine::EnumNames<datatest::Mood> {
    static constexpr engine::EnumName<datatest::Mood> values[] = {{datatest::Mood::Calm, "Calm"},
                                                                  {datatest::Mood::Angry, "Angry"}};
};

namespace datatest {

// Nothing here clears the log, so entries stay for the rest of the process unless a caller empties
// it.
std::vector<std::string>& LifeLog() {
    static std::vector<std::string> log;
    return log;
}

// With id "a" this logs "a.create+buddy" if the reference already resolves, otherwise "a.create".
void LifeProbe::OnCreate() { LifeLog().push_back(id + ".create" + (buddy ? "+buddy" : "")); }
void LifeProbe::OnEnable() { LifeLog().push_back(id + ".enable"); }

namespace {

// Sprites "load" when their file exists under the data root; kept for the program's life.
const TestSprite* LoadTestSprite(const std::string& path, std::string& why) {
    static std::map<std::string, std::unique_ptr<TestSprite>> sprites;
    std::error_code ec;
    // Passing an error_code makes a failed lookup count as "no such file" instead of throwing. The
    // check precedes the cache, so a file that has since been removed fails even if it loaded
    // earlier.
    if (!std::filesystem::is_regular_file(DataPaths::Resolve(path), ec)) {
        why = "no such file";
        return nullptr;
    }
    // The first lookup inserts an empty slot, filled below. Each sprite has its own allocation, so
    // equal paths yield the same pointer.
    auto& slot = sprites[path];
    if (!slot) slot = std::make_unique<TestSprite>(TestSprite{path});
    return slot.get();
}

}  // namespace

// Counter::total, TestSettings::loads and Probe::scaleSets are deliberately absent from the field
// lists, so inspection does not show them and tests read the members directly.
void RegisterTestTypes() {
    Reflect<Inner>("Inner").Field("weight", &Inner::weight).Field("points", &Inner::points);
    Reflect<Waypoint>("Waypoint")
        .Field("label", &Waypoint::label)
        .Field("inner", &Waypoint::inner)
        .Field("target", &Waypoint::target);
    Reflect<TestSettings>("TestSettings")
        .Field("lives", &TestSettings::lives)
        .Field("speed", &TestSettings::speed)
        .Field("other", &TestSettings::other)
        .Field("names", &TestSettings::names)
        .Field("spawn", &TestSettings::spawn);
    Reflect<OtherAsset>("OtherAsset").Field("value", &OtherAsset::value);
    Reflect<Counter>("Counter")
        .Field("hits", &Counter::hits)
        .Field("peer", &Counter::peer)
        .Method("Hit", &Counter::Hit)
        .Method("Add", &Counter::Add);
    Reflect<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("target", &Mover::target)
        .Field("counter", &Mover::counter);
    Reflect<Turret>("Turret").Base<Mover>().Field("range", &Turret::range);
    Reflect<Probe>("Probe")
        .Field("i", &Probe::i)
        .Field("big", &Probe::big)
        .Field("u", &Probe::u)
        .Field("f", &Probe::f)
        .Field("d", &Probe::d)
        .Field("b", &Probe::b)
        .Field("s", &Probe::s)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("q", &Probe::q)
        .Field("c", &Probe::c)
        .Field("mood", &Probe::mood)
        .Field("mask", &Probe::mask)
        .Field("ints", &Probe::ints)
        .Field("waypoints", &Probe::waypoints)
        .Field("inner", &Probe::inner)
        .Field("object", &Probe::object)
        .Field("mover", &Probe::mover)
        .Field("settings", &Probe::settings)
        .Field("sprite", &Probe::sprite)
        .Field("spawn", &Probe::spawn)
        .Field("onHit", &Probe::onHit)
        .Property("scale", &Probe::scale, &Probe::SetScale);
    // Required applies to the field just before it, so counter must be set while gain may be
    // omitted.
    Reflect<Wired>("Wired").Field("gain", &Wired::gain).Field("counter", &Wired::counter).Required();
    Reflect<WiredSettings>("WiredSettings").Field("settings", &WiredSettings::settings).Required();
    Reflect<LifeProbe>("LifeProbe").Field("id", &LifeProbe::id).Field("buddy", &LifeProbe::buddy);
    RegisterResourceLoader<TestSprite>("sprite", &LoadTestSprite);
}

const char* const kSmallProject = R"({
    "tags": ["Untagged", "Player", "Enemy"],
    "layers": {"0": "Default", "1": "TransparentFX", "8": "Player", "9": "Enemy", "12": "Ground"}
})";

// For a data directory "repo/data", the name "x" gives "repo/tests/data/x". The macro must not end
// in a slash, or parent_path would strip only that slash.
std::filesystem::path Fixture(std::string_view name) {
    return std::filesystem::path(KB_SOURCE_DATA_DIR).parent_path() / "tests" / "data" / std::string(name);
}

// The old root is saved before SetRoot replaces it. Nested instances must end in reverse order for
// the right root to return.
TempDataRoot::TempDataRoot() : previous_(DataPaths::Root()) { DataPaths::SetRoot(dir_.path()); }

TempDataRoot::~TempDataRoot() { DataPaths::SetRoot(previous_); }

void TempDataRoot::Write(const std::string& dataPath, std::string_view text) const { dir_.Write(dataPath, text); }

// A file that does not exist is ignored; other filesystem failures throw.
void TempDataRoot::Remove(const std::string& dataPath) const { std::filesystem::remove(dir_.path() / dataPath); }

void TempDataRoot::CopyFrom(const std::filesystem::path& fixture) const { dir_.CopyFrom(fixture); }

}  // namespace datatest
