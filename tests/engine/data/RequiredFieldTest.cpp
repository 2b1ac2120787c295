// Required references: a template or asset that leaves one empty is built as before, and both
// loading and the data checker name the file and the JSON pointer of the place that left it so.
#include <gtest/gtest.h>

#include <set>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataStartup.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

// A panel whose wired child names its counter, and one whose wired child does not.
constexpr const char* kWiredPanel = R"({"children": [
    {"name": "Body", "components": [{"type": "Counter"}]},
    {"name": "Knob", "components": [{"type": "Wired", "counter": {"ref": "Body", "component": "Counter"}}]}
]})";
// Wired is the second component of the second child, hence the pointer
// /children/1/components/1/counter in the expected errors. The Counter beside it on Knob gives
// overrides something to refer to.
constexpr const char* kBarePanel = R"({"children": [
    {"name": "Body", "components": [{"type": "Counter"}]},
    {"name": "Knob", "components": [{"type": "Counter"}, {"type": "Wired", "gain": 2}]}
]})";

// Using a set makes comparisons independent of report order and folds identical lines into one.
std::set<std::string> Lines(const std::vector<DataError>& errors) {
    std::set<std::string> lines;
    for (const DataError& e : errors) lines.insert(e.ToString());
    return lines;
}

// InitData is left to the tests, because several of them write more files first and it should run
// once those are in place.
class RequiredFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        root.Write("project.json", kSmallProject);
        root.Write("templates/WiredPanel.json", kWiredPanel);
        root.Write("templates/BarePanel.json", kBarePanel);
    }

    // The errors reported while loading `path` from code and building one instance.
    std::set<std::string> LoadErrors(const std::string& path) {
        // Runs for each case, after Case.json has been rewritten under the same name. The
        // collector is created afterwards and stays alive through both Load and Instantiate, so
        // errors from either step are included.
        EXPECT_TRUE(InitData(root.path()));
        DataErrorCollector collector(true);
        SceneObject* o = Templates::Load(path).Instantiate();
        EXPECT_NE(o, nullptr) << "a missing required reference still builds the object";
        return Lines(collector.errors());
    }

    Engine engine;
    TempDataRoot root;
};

// A required field is judged by its value once instances and overrides are applied, not by what a
// single file says. The error points to the place responsible for the final empty value.
TEST_F(RequiredFieldTest, TheFinalValueAfterInstancesAndOverridesDecides) {
    const std::string bare =
        "data/templates/BarePanel.json: /children/1/components/1/counter: "
        "required reference is missing";
    struct Case {
        const char* name;
        const char* text;
        std::set<std::string> errors;
    };
    // An override that sets only gain leaves the blame with BarePanel, while one that writes null
    // to counter takes it over, giving /children/0/overrides/0/fields/counter. A component added
    // by the instance is located in the instancing file. In the filling override, "Knob" is a path
    // inside the instance, but the reference "BarePanel/Knob" starts from the root of Case.
    const Case cases[] = {
        {"an empty one in the template itself",
         kBarePanel,
         {"data/templates/Case.json: /children/1/components/1/counter: required reference is missing"}},
        {"one set in the template", kWiredPanel, {}},
        {"instanced twice: reported once, at the instanced template",
         R"({"children": [{"template": "templates/BarePanel"}, {"template": "templates/BarePanel"}]})",
         {bare}},
        {"filled by an override of the instance",
         R"({"children": [{"template": "templates/BarePanel", "overrides": [{"path": "Knob", "component": "Wired",
             "fields": {"counter": {"ref": "BarePanel/Knob", "component": "Counter"}}}]}]})",
         {}},
        {"an override that sets another field leaves it empty",
         R"({"children": [{"template": "templates/BarePanel", "overrides": [{"path": "Knob", "component": "Wired",
             "fields": {"gain": 3}}]}]})",
         {bare}},
        {"emptied by an override: reported at the override",
         R"({"children": [{"template": "templates/WiredPanel", "overrides": [{"path": "Knob", "component": "Wired",
             "fields": {"counter": null}}]}]})",
         {"data/templates/Case.json: /children/0/overrides/0/fields/counter: required reference is missing"}},
        {"a component an instance adds",
         R"({"children": [{"template": "templates/WiredPanel", "components": [{"type": "Wired"}]}]})",
         {"data/templates/Case.json: /children/0/components/0/counter: required reference is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.Write("templates/Case.json", c.text);
        EXPECT_EQ(LoadErrors("templates/Case"), c.errors);
    }
}

TEST_F(RequiredFieldTest, TheInstanceIsBuiltAsBefore) {
    EXPECT_TRUE(InitData(root.path()));
    // Holds the missing reference error that this load is expected to raise, which the test does
    // not examine.
    DataErrorCollector quiet(true);
    SceneObject* panel = Templates::Load("templates/BarePanel").Instantiate();
    ASSERT_NE(panel, nullptr);
    Wired* wired = panel->FindChild("Knob")->Get<Wired>();
    ASSERT_NE(wired, nullptr);
    // The default gain is 1, so 2 proves that the other values in the file were still applied to
    // the incomplete component.
    EXPECT_EQ(wired->gain, 2);
    EXPECT_FALSE(wired->counter);
}

// A key left out and an explicit null are reported alike, and in both cases the asset is still
// returned. Good.json refers to Other.json, which must exist for its field to be filled.
TEST_F(RequiredFieldTest, AnAssetReportsItsEmptyRequiredField) {
    root.Write("assets/Wired.json", R"({"type": "WiredSettings"})");
    root.Write("assets/Nulled.json", R"({"type": "WiredSettings", "settings": null})");
    root.Write("assets/Other.json", R"({"type": "TestSettings"})");
    root.Write("assets/Good.json", R"({"type": "WiredSettings", "settings": {"asset": "assets/Other"}})");
    ASSERT_TRUE(InitData(root.path()));
    DataErrorCollector collector(true);
    for (const char* path : {"assets/Wired", "assets/Nulled", "assets/Good"})
        EXPECT_NE(AssetDatabase::Load(path), nullptr) << path;
    EXPECT_EQ(Lines(collector.errors()), (std::set<std::string>{
                                             "data/assets/Wired.json: /settings: required reference is missing",
                                             "data/assets/Nulled.json: /settings: required reference is missing",
                                         }));
}

// The checker loads every file; an instanced template counts where it is instanced, so a
// template filled by every instance of it is no error, and one left empty by any is.
TEST_F(RequiredFieldTest, TheCheckerFailsWithTheSameLines) {
    const std::string bare =
        "data/templates/BarePanel.json: /children/1/components/1/counter: "
        "required reference is missing";
    root.Write("assets/Wired.json", R"({"type": "WiredSettings"})");
    root.Write("templates/Filled.json", R"({"children": [{"template": "templates/BarePanel", "overrides": [
        {"path": "Knob", "component": "Wired", "fields": {"counter": {"ref": "BarePanel/Knob", "component": "Counter"}}}]}]})");
    // BarePanel is instanced only by Filled, whose override sets the counter, so the empty field
    // in its own file is not reported. The asset has no such second chance and is listed.
    std::vector<DataError> errors = CheckData(root.path());
    EXPECT_EQ(Lines(errors),
              (std::set<std::string>{"data/assets/Wired.json: /settings: required reference is missing"}));

    // The scene adds a direct instance of BarePanel with no override. That one stays empty, so the
    // BarePanel line now appears even though the instance inside Filled is complete.
    root.Write("scenes/Main.json",
               R"({"roots": [{"template": "templates/BarePanel"}, {"template": "templates/Filled"}]})");
    errors = CheckData(root.path());
    EXPECT_EQ(Lines(errors),
              (std::set<std::string>{"data/assets/Wired.json: /settings: required reference is missing", bare}));
}

}  // namespace
