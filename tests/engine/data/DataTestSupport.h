// Shared by the data layer tests: registered test types, a scratch data root, log capture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Callback.h"
#include "engine/data/LayerMaskField.h"
#include "engine/data/Templates.h"
#include "engine/scene/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace datatest {

using namespace engine;

enum class Mood { Calm, Angry = 5 };

struct Inner {
    float weight = 0;
    std::vector<Vec3> points;
};

struct Waypoint {
    std::string label;
    Inner inner;
    Ref<SceneObject> target;
};

struct TestSprite {
    std::string path;
};

struct TestSettings : Asset {
    int lives = 3;
    float speed = 1;
    TestSettings* other = nullptr;
    std::vector<std::string> names;
    TemplateRef spawn;
    int loads = 0;
    void OnLoad() override { ++loads; }
};

struct OtherAsset : Asset {
    int value = 0;
};

struct Counter : Component {
    int hits = 0;
    int total = 0;
    Ref<Counter> peer;
    void Hit() { ++hits; }
    void Add(int n) { total += n; }
};

struct Mover : Component {
    float speed = 1;
    Ref<SceneObject> target;
    Ref<Counter> counter;
};

struct Turret : Mover {
    float range = 10;
};

// One field of every kind the codecs support.
struct Probe : Component {
    int i = 0;
    int64_t big = 0;
    uint32_t u = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    Quat q;
    Color c;
    Mood mood = Mood::Calm;
    LayerMaskField mask;
    std::vector<int> ints;
    std::vector<Waypoint> waypoints;
    Inner inner;
    Ref<SceneObject> object;
    Ref<Mover> mover;
    TestSettings* settings = nullptr;
    const TestSprite* sprite = nullptr;
    TemplateRef spawn;
    Callback onHit;

    float scale() const { return scale_; }
    void SetScale(float s) {
        scale_ = s;
        ++scaleSets;
    }
    int scaleSets = 0;

private:
    float scale_ = 1;
};

// A component and an asset whose references are registered as required.
struct Wired : Component {
    float gain = 1;
    Ref<Counter> counter;
};
struct WiredSettings : Asset {
    TestSettings* settings = nullptr;
};

// Records the lifecycle order and whether its reference was already resolved at OnCreate.
struct LifeProbe : Component {
    std::string id;
    Ref<SceneObject> buddy;
    void OnCreate() override;
    void OnEnable() override;
};
std::vector<std::string>& LifeLog();

// Registers the types above (and the sprite loader) once.
void RegisterTestTypes();

// A data root in a fresh scratch directory; the previous root comes back at the end.
class TempDataRoot {
public:
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    void Write(const std::string& dataPath, std::string_view text) const;
    void Remove(const std::string& dataPath) const;
    // Copies a fixture tree (a folder under tests/data/) into this root.
    void CopyFrom(const std::filesystem::path& fixture) const;
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    kbtest::ScratchDir dir_{"kb_data_test"};
    std::filesystem::path previous_;
};

// The fixture folder tests/data/<name>.
std::filesystem::path Fixture(std::string_view name);

// A minimal project.json for scratch roots (tags Untagged/Player/Enemy; layers Default,
// TransparentFX, Player=8, Enemy=9, Ground=12).
extern const char* const kSmallProject;

using kbtest::LogCapture;

}  // namespace datatest
