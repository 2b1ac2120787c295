/*
 * Feeds animator controller JSON to the parser, the file loader and the validator, and checks both
 * the errors and the resolved result. Bad inputs sit in a table and go through ParseText as plain
 * strings, so they need no files; one good text then checks names, shared bindings and derived
 * lengths. The file tests write into a scratch folder and point the loader's static data root at
 * it. That root and the loader's cache outlive a test, so the fixture has to put both back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviour.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// A behaviour that can refuse its data, for the row where the controller is well formed but the
// behaviour's own fields are not.
struct NeedsFlag : StateBehaviour {
    bool Configure(const nlohmann::json& fields, std::string& error) override {
        // contains comes first because operator[] on a const json object must not be asked for a
        // missing key. The table passes the number 1, which is present but not a boolean, so it
        // falls through to the error.
        if (fields.contains("mortalOnEnter") && fields["mortalOnEnter"].is_boolean()) return true;
        error = "mortalOnEnter: expected true or false";
        return false;
    }
};

// One row of the table: a controller text with a single fault and two fragments that its error
// message must contain. For the first two rows no JSON pointer applies, so the pointer field holds
// the start of the message after the path instead.
struct BadFile {
    // Names the row in failure output, since all rows share one test.
    const char* what;
    const char* text;
    const char* pointer;  // where the one error must point
    const char* says;     // and a word of what it says
};

// Each of these files has exactly one fault; the loader must report it once, clearly.
const BadFile kBadFiles[] = {
    {"not JSON", "{\"states\": [\n  {\"name\": \"A\",,}]}", "bad.json: line 2", "expected valid JSON"},
    {"top level not an object", "[]", "bad.json: expected", "an object"},
    {"no states", "{}", "/states", "missing"},
    {"empty states", R"({"states": []})", "/states", "at least one state"},
    {"state without name", R"({"states": [{"clip": "x"}]})", "/states/0/name", "missing"},
    {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "exists already"},
    {"unknown default", R"({"defaultState": "B", "states": [{"name": "A"}]})", "/defaultState", "\"B\""},
    {"unknown clip", R"({"states": [{"name": "A", "clip": "walk"}]})", "/states/0/clip", "\"walk\""},
    {"speed of wrong type", R"({"states": [{"name": "A", "speed": "fast"}]})", "/states/0/speed",
     "expected a number, found \"fast\""},
    {"misspelt member", R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTim": 1}]}]})",
     "/states/0/transitions/0/exitTim", "unknown member"},
    {"transition to nowhere", R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
     "/states/0/transitions/0/to", "\"B\""},
    {"transition that can never fire", R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
     "/states/0/transitions/0", "needs conditions"},
    {"condition on unknown parameter",
     R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "go"}]}]}]})",
     "/states/0/transitions/0/conditions/0/parameter", "\"go\""},
    {"mode that does not fit the type",
     R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [{"name": "A", "transitions": [
        {"to": "A", "conditions": [{"parameter": "go", "mode": "greater", "threshold": 1}]}]}]})",
     "/states/0/transitions/0/conditions/0/mode", "trigger"},
    {"unknown parameter type", R"({"parameters": [{"name": "go", "type": "boolean"}], "states": [{"name": "A"}]})",
     "/parameters/0/type", "\"boolean\""},
    {"key with too few values",
     R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
        {"path": "Hips", "property": "localRotation", "keys": [[0, 0, 0, 0, 1], [1, 0, 0, 1]]}]}}})",
     "/clips/c/curves/0/keys/1", "[time, 4 values]"},
    {"keys out of order",
     R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [
        {"path": "", "property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}})",
     "/clips/c/curves/0/keys/1/0", "ascending"},
    {"switch without component",
     R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"path": "B", "property": "enabled", "keys": [[0, 1]]}]}}})",
     "/clips/c/curves/0/component", "registered type"},
    {"property animated twice",
     R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [
        {"path": "H", "property": "localRotation", "keys": [[0, 0, 0, 0, 1]]},
        {"path": "H", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]}}})",
     "/clips/c/curves/1", "same property"},
    {"event after the clip's end",
     R"({"states": [{"name": "A"}], "clips": {"c": {"length": 1, "events": [{"time": 2, "function": "F"}]}}})",
     "/clips/c/length", "shorter"},
    {"unregistered behaviour", R"({"states": [{"name": "A", "behaviours": [{"type": "Nobody"}]}]})",
     "/states/0/behaviours/0/type", "\"Nobody\""},
    {"behaviour refusing its fields",
     R"({"states": [{"name": "A", "behaviours": [{"type": "NeedsFlag", "mortalOnEnter": 1}]}]})",
     "/states/0/behaviours/0", "mortalOnEnter"},
    {"state using a broken clip", R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"loop": "yes"}}})",
     "/clips/c/loop", "expected true or false"},
};

TEST(AnimatorControllerTest, EachBadFileGivesOneClearError) {
    // Without this registration the NeedsFlag row would fail for an unknown type, as the "Nobody"
    // row does, and Configure would never be reached.
    StateBehaviour::Register<NeedsFlag>("NeedsFlag");
    for (const BadFile& bad : kBadFiles) {
        std::vector<std::string> errors;
        // The path is only a label here: the text comes from the table, and the path must come
        // back as the prefix of the error.
        auto controller = AnimatorController::ParseText(bad.text, "data/animations/bad.json", errors);
        EXPECT_EQ(controller, nullptr) << bad.what;
        // Exactly one error also means no follow-up errors. In the last row state A uses clip c,
        // which is broken, yet only the clip may be reported. On a mismatch the first and last
        // errors are printed, and the assert ends the test before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u) << bad.what << ": " << (errors.empty() ? "" : errors[0] + " / " + errors.back());
        const std::string& e = errors[0];
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test.
        EXPECT_EQ(e.rfind("data/animations/bad.json: ", 0), 0u) << bad.what << ": " << e;
        // This and the next check search for a substring, so a row holds just enough text to
        // identify its error and the rest of the wording can change freely.
        EXPECT_NE(e.find(bad.pointer), std::string::npos) << bad.what << ": " << e;
        EXPECT_NE(e.find(bad.says), std::string::npos) << bad.what << ": " << e;
    }
}

// The text leaves out whatever the loader is expected to fill in: the clip lengths and the loop
// flag of the state. It also spreads three curves over two properties of one bone.
TEST(AnimatorControllerTest, GoodFileResolvesNamesBindingsAndDefaults) {
    std::vector<std::string> errors;
    auto c = AnimatorController::ParseText(R"({
      "type": "AnimatorController",
      "parameters": [{"name": "Speed", "type": "float", "default": 1.5}, {"name": "n", "type": "int", "default": 2}],
      "defaultState": "Run",
      "states": [{"name": "Idle", "clip": "pose"}, {"name": "Run", "clip": "run", "speed": 2}],
      "clips": {
        "pose": {"curves": [{"path": "Hips", "property": "localPosition", "keys": [[0, 0, 1, 0]]}]},
        "run": {"loop": true, "curves": [
          {"path": "Hips", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]},
          {"path": "Hips", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.25, 0, 0, 90]]}],
          "events": [{"time": 0.5, "function": "Step"}]}
      }
    })",
                                           "good.json", errors);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list after a good parse.
    ASSERT_NE(c, nullptr) << errors.front();
    // Run is second in the list, so simply taking the first state would not pass.
    EXPECT_EQ(c->defaultState(), c->FindState("Run"));
    EXPECT_EQ(c->parameters()[0].defaultFloat, 1.5f);
    EXPECT_EQ(c->parameters()[1].defaultInt, 2);
    // Three curves give two bindings: position is animated by both clips and counted once,
    // rotation only by run.
    EXPECT_EQ(c->bindings().size(), 2u) << "the two clips share the Hips position binding";
    // A state holds its clip as an index into clips(), so clips are looked up through the state
    // and not by their order in the file.
    const AnimationClip& pose = c->clips()[size_t(c->states()[0].clip)];
    EXPECT_EQ(pose.length, 1.0f) << "a pose keyed at 0 only lasts one second";
    const AnimationClip& run = c->clips()[size_t(c->states()[1].clip)];
    // The position curve ends at 0.5, the rotation curve at 0.25 and the event lies at 0.5, so the
    // largest of them gives 0.5.
    EXPECT_EQ(run.length, 0.5f) << "the last key or event";
    EXPECT_TRUE(c->states()[1].loop) << "a state loops like its clip";
    // Binding 1 is the rotation, as position came first. The keys are Euler angles but the sample
    // is a quaternion. Time 0.125 is half way to the key at 0.25, so 90 degrees about z gives 45.
    Vec4 q = run.CurveFor(1)->Sample(0.125f);
    EXPECT_NEAR(Angle(Quat{q.x, q.y, q.z, q.w}, Quat::Euler(0, 0, 45)), 0, 0.1f);
    // Bindings belong to the whole controller, so a clip may have no curve for one. The null
    // pointer is how a caller learns that this clip leaves the property alone.
    EXPECT_EQ(pose.CurveFor(1), nullptr);
}

// Gives each test its own data folder, and a log capture through which errors from the loader can
// be counted.
class AnimatorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader is asked for "animations/..." below the root, so the subfolder has to exist
        // before Write opens a file in it.
        std::filesystem::create_directories(dir / "animations");
        AnimatorController::SetDataRoot(dir.string());
    }
    void TearDown() override {
        // The root is static and would otherwise still name the scratch folder in later tests.
        // Clearing the cache as well keeps them from being handed controllers read from there.
        AnimatorController::SetDataRoot(KB_SOURCE_DATA_DIR);
        AnimatorController::ClearCache();
    }
    // The stream is a temporary, so it is closed and flushed at the end of the statement and the
    // file is complete when Load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "animations" / name) << text; }

    // Members are initialised in the order they are declared: scratch_ must come before dir, and
    // log_ before errors, because each later one is built from the earlier.
    kbtest::ScratchDir scratch_{"kb_anim"};
    const std::filesystem::path dir = scratch_.path();
    kbtest::LogCapture log_;
    // A reference and not a copy, so errors logged in the middle of a test show up here.
    const std::vector<std::string>& errors = log_.errors();
};

TEST_F(AnimatorFileTest, LoadCachesByPathAndReportsABadFileOnce) {
    Write("Screen.json", R"({"states": [{"name": "Show"}]})");
    Write("Broken.json", R"({"states": [{"name": "Show", "clip": "none"}]})");
    const AnimatorController* a = AnimatorController::Load("animations/Screen");
    ASSERT_NE(a, nullptr);
    // Comparing pointers shows that the second call returned the same object and did not parse the
    // file again into an equal one.
    EXPECT_EQ(AnimatorController::Load("animations/Screen.json"), a) << "with or without extension, one instance";

    EXPECT_EQ(AnimatorController::Load("animations/Broken"), nullptr);
    // The failure is remembered too: this second call gives null again but adds nothing to the
    // log, which is why three failing loads leave two errors.
    EXPECT_EQ(AnimatorController::Load("animations/Broken"), nullptr);
    EXPECT_EQ(AnimatorController::Load("animations/Missing"), nullptr);
    ASSERT_EQ(errors.size(), 2u) << "each bad file is reported once, not on every load";
    EXPECT_NE(errors[0].find("Broken.json: /states/0/clip"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Missing.json: expected an existing file, found none"), std::string::npos) << errors[1];

    // Validation writes to the caller's list. It takes a name relative to the data root as well as
    // a full path with extension, and reports Broken although Load has already done so. The final
    // size of 1 also shows that the good file added nothing.
    std::vector<std::string> found;
    EXPECT_TRUE(ValidateAnimatorFile("animations/Screen", found));
    EXPECT_FALSE(ValidateAnimatorFile((dir / "animations" / "Broken.json").string(), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("/states/0/clip"), std::string::npos);
}

}  // namespace
