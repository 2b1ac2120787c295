// Every codec kind through a registered component: data -> object -> data, and back again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/data/DataPaths.h"
#include "engine/data/ProjectLoader.h"
#include "engine/data/TypeRegistry.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

// JSON equality with a tolerance on numbers (floats go through float and back).
bool NearlyEqual(const Json& a, const Json& b) {
    // Numbers are handled before the type check, so integer 3 equals 3.0. The tolerance is
    // absolute, and large integers lose digits: 9007199254740993 becomes 9007199254740992 as a
    // double, so exact 64-bit values need the check on the C++ field.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        // Array order matters, and the size test above keeps b[i] in range.
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // Sizes already match, so finding every key of a in b is enough to rule out extra keys in
        // b.
        for (const auto& [k, v] : a.items())
            if (!b.contains(k) || !NearlyEqual(v, b[k])) return false;
        return true;
    }
    return a == b;
}

// Gives each test a fresh engine and data root holding one asset, one sprite and one template for
// reference fields to point at. As root is declared after engine, it is destroyed first, and the
// previous data root is back before the engine goes.
class FieldCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        root.Write("project.json", kSmallProject);
        root.Write("assets/Settings.json", R"({"type": "TestSettings", "lives": 5})");
        root.Write("sprites/a.svg", "<svg/>");
        root.Write("templates/Unit.json", R"({"name": "Unit"})");
        // Needs project.json on disk under the scratch root. It supplies the layer names that the
        // mask cases translate to bits.
        ASSERT_TRUE(LoadProjectSettings(engine.project()));
    }

    // Builds a Probe whose field `name` holds `value`; nullptr when the template failed.
    Probe* Build(const std::string& name, const Json& value) {
        // For "i" and 5 this gives {"components": [{"type": "Probe", "i": 5}]}. Json::array is
        // explicit so that the component list stays an array even with a single element.
        Json doc = {{"components", Json::array({Json{{"type", "Probe"}, {name, value}}})}};
        // Every call gets a new name (P0, P1 and so on), so no build depends on a template loaded
        // earlier. The load path leaves out the ".json" that the file name carries.
        std::string path = "templates/P" + std::to_string(serial++);
        root.Write(path + ".json", doc.dump());
        TemplateHandle t = Templates::Load(path);
        if (!t) return nullptr;
        SceneObject* o = t.Instantiate();
        return o ? o->Get<Probe>() : nullptr;
    }

    Engine engine;
    TempDataRoot root;
    int serial = 0;
};

// Input and expected differ where a field accepts several spellings but is written back in one
// form. The check looks at the C++ value, which catches mistakes that reading and writing would
// cancel out.
struct Case {
    const char* field;
    Json input;
    Json expected;  // the data form read back
    std::function<bool(const Probe&)> check = nullptr;
};

// Each case goes from JSON to a Probe, is checked in C++, is read back as JSON, and is then built
// again from that output. The values sit at edges: 4294967295 is the largest uint32, and
// 9007199254740993 cannot be held exactly by a double. Mask 3 sets bits 0 and 1, which read back
// as Default and TransparentFX, whereas bit 30 has no layer name in the project and stays a
// number. A quaternion with w = 2 is normalised to identity, and scaleSets == 1 shows that the
// property went through its setter exactly once.
TEST_F(FieldCodecTest, EveryKindRoundTrips) {
    const Case cases[] = {
        {"i", -42, -42, [](const Probe& p) { return p.i == -42; }},
        {"i", 3.0, 3, [](const Probe& p) { return p.i == 3; }},
        {"big", 9007199254740993LL, 9007199254740993LL, [](const Probe& p) { return p.big == 9007199254740993LL; }},
        {"u", 4294967295u, 4294967295u, [](const Probe& p) { return p.u == 4294967295u; }},
        {"f", 0.25, 0.25, [](const Probe& p) { return p.f == 0.25f; }},
        {"d", 0.1, 0.1, [](const Probe& p) { return p.d == 0.1; }},
        {"b", true, true, [](const Probe& p) { return p.b; }},
        {"s", "h\u00e9llo", "h\u00e9llo", [](const Probe& p) { return p.s == "h\u00e9llo"; }},
        {"v2", {1, 2}, {1, 2}, [](const Probe& p) { return p.v2 == Vec2(1, 2); }},
        {"v3", {1, 2, 3}, {1, 2, 3}, [](const Probe& p) { return p.v3 == Vec3(1, 2, 3); }},
        {"v4", {1, 2, 3, 4}, {1, 2, 3, 4}, [](const Probe& p) { return p.v4 == Vec4(1, 2, 3, 4); }},
        // Yaw 90: forward turns to +x.
        {"q",
         {0, 90, 0},
         {0, 90, 0},
         [](const Probe& p) { return Distance(p.q * Vec3::Forward(), Vec3::Right()) < 1e-5f; }},
        {"q", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 2}}, {0, 0, 0}, [](const Probe& p) { return p.q == Quat{}; }},
        {"c", {1, 0, 0}, {1, 0, 0, 1}, [](const Probe& p) { return p.c == Color(1, 0, 0, 1); }},
        {"c",
         "#ff000080",
         {1, 0, 0, 128 / 255.0},
         [](const Probe& p) { return p.c.r == 1 && std::fabs(p.c.a - 128 / 255.0f) < 1e-6f; }},
        {"c", "#00FF00", {0, 1, 0, 1}, [](const Probe& p) { return p.c == Color(0, 1, 0, 1); }},
        {"mood", "Angry", "Angry", [](const Probe& p) { return p.mood == Mood::Angry; }},
        {"mood", 5, "Angry", [](const Probe& p) { return p.mood == Mood::Angry; }},
        {"mask",
         {"Player", "Ground"},
         {"Player", "Ground"},
         [](const Probe& p) { return p.mask.value == ((1u << 8) | (1u << 12)); }},
        {"mask", 3, {"Default", "TransparentFX"}, [](const Probe& p) { return p.mask.value == 3u; }},
        {"mask", 1u << 30, 1u << 30, [](const Probe& p) { return p.mask.value == 1u << 30; }},
        {"ints",
         {3, 1, 2},
         {3, 1, 2},
         [](const Probe& p) {
             return p.ints == std::vector<int>{3, 1, 2};
         }},
        {"inner",
         {{"weight", 1.5}},
         {{"weight", 1.5}, {"points", Json::array()}},
         [](const Probe& p) { return p.inner.weight == 1.5f; }},
        {"waypoints", Json::array({{{"label", "a"}, {"inner", {{"points", {{1, 2, 3}}}}}}}),
         Json::array({{{"label", "a"}, {"inner", {{"weight", 0}, {"points", {{1, 2, 3}}}}}, {"target", nullptr}}}),
         [](const Probe& p) { return p.waypoints.size() == 1 && p.waypoints[0].inner.points[0] == Vec3(1, 2, 3); }},
        {"settings",
         {{"asset", "assets/Settings"}},
         {{"asset", "assets/Settings"}},
         [](const Probe& p) { return p.settings && p.settings->lives == 5; }},
        {"sprite",
         {{"sprite", "sprites/a.svg"}},
         {{"sprite", "sprites/a.svg"}},
         [](const Probe& p) { return p.sprite && p.sprite->path == "sprites/a.svg"; }},
        {"spawn",
         {{"template", "templates/Unit"}},
         {{"template", "templates/Unit"}},
         [](const Probe& p) { return p.spawn.Get().IsValid(); }},
        {"settings", nullptr, nullptr, [](const Probe& p) { return !p.settings; }},
        {"scale", 2.5, 2.5, [](const Probe& p) { return p.scale() == 2.5f && p.scaleSets == 1; }},
    };
    // Created before the loop, so one check at the end covers the errors of all cases, including
    // the second builds.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.input.dump());
        // A null probe means that the template failed to load or instantiate. The assertion stops
        // the test there, because the next lines dereference it.
        Probe* probe = Build(c.field, c.input);
        ASSERT_NE(probe, nullptr);
        EXPECT_TRUE(c.check(*probe));
        Json read = InspectComponent(*probe)[c.field];
        EXPECT_TRUE(NearlyEqual(read, c.expected)) << "read back as " << read.dump();
        // The written form reads back to the same value.
        Probe* again = Build(c.field, read);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(NearlyEqual(InspectComponent(*again)[c.field], read));
    }
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// A bad value costs only its own field: the template still loads, the component is still built,
// and exactly one error is logged.
TEST_F(FieldCodecTest, RejectedValuesKeepTheDefaultAndSayWhatWasExpected) {
    struct Bad {
        const char* field;
        Json input;
        const char* expected;  // the "expected ..." part of the error line
    };
    // The range appears in the message for 1e12, which is whole but too large for an int, and not
    // for 2.5, which is no integer at all. Compound values are rejected as a unit: the unknown
    // "Lava" also discards "Player", and the string "2" also discards the leading 1. The misspelt
    // "wieght" is intended, since it tests an unknown key inside a record.
    const Bad cases[] = {
        {"i", 2.5, "an integer"},
        {"i", 1e12, "an integer from -2147483648 to 2147483647"},
        {"u", -1, "an unsigned integer from 0 to 4294967295"},
        {"f", "fast", "a number"},
        {"b", 1, "true or false"},
        {"s", 3, "a string"},
        {"v3", {1, 2}, "an array of 3 numbers [x, y, z]"},
        {"q", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 0}}, "a quaternion of non-zero length"},
        {"c", "#12345", "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"/\"#rrggbbaa\""},
        {"mood", "Sad", "one of Calm, Angry (or its number)"},
        {"mood", 3, "one of Calm, Angry (or its number)"},
        {"mask", {"Player", "Lava"}, "a layer name of data/project.json"},
        {"ints", {1, "2"}, "an integer"},
        {"inner", {{"wieght", 1}}, "a field of Inner"},
        {"settings", "assets/Settings", "an asset reference {\"asset\": \"assets/...\"} to a TestSettings"},
        {"scale", {{"ref", "."}}, "a number"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.input.dump());
        // A new capture for each case keeps the count of one error from including earlier cases.
        LogCapture log;
        Probe* probe = Build(c.field, c.input);
        ASSERT_NE(probe, nullptr);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(std::string("expected ") + c.expected + ", found "), std::string::npos)
            << log.errors()[0];
        // Nothing of the rejected value reached the component.
        Probe defaults;
        // The default is read through the same field codec from a Probe that was never attached,
        // so both sides are JSON. Exact equality is used here because no conversion of the input
        // should have happened.
        EXPECT_EQ(InspectComponent(*probe)[c.field],
                  TypeRegistry::Get().Find<Probe>()->FindField(c.field)->Read(&defaults));
    }
}

// The type text is built from registered names, so Ref and vector wrap the name of what they hold.
// The kind follows the base class: Component, Asset, or Record for a plain struct such as
// Waypoint.
TEST_F(FieldCodecTest, FieldsDescribeTheirTypesForInspection) {
    const TypeInfo* probe = TypeRegistry::Get().Find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->kind(), TypeKind::Component);
    const std::pair<const char*, const char*> expected[] = {
        {"i", "int"},
        {"big", "int64"},
        {"u", "uint32"},
        {"q", "Quat"},
        {"mood", "Mood"},
        {"mask", "LayerMask"},
        {"ints", "vector<int>"},
        {"waypoints", "vector<Waypoint>"},
        {"object", "Ref<SceneObject>"},
        {"mover", "Ref<Mover>"},
        {"settings", "asset TestSettings"},
        {"sprite", "sprite"},
        {"spawn", "template"},
        {"onHit", "Callback"},
    };
    for (const auto& [name, type] : expected) {
        const FieldInfo* f = probe->FindField(name);
        // Ends the test on an unknown field name, since the next line dereferences the result.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->TypeName(), type) << name;
    }
    EXPECT_TRUE(probe->FindField("scale")->isProperty());
    EXPECT_EQ(TypeRegistry::Get().Find("TestSettings")->kind(), TypeKind::Asset);
    EXPECT_EQ(TypeRegistry::Get().Find("Waypoint")->kind(), TypeKind::Record);
}

}  // namespace
