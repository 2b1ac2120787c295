// Each kind of bad data gives exactly one error line naming the file, the JSON pointer, what
// was expected and what was found; loading goes on and the same load does not report again.
#include <gtest/gtest.h>

#include <map>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Reflect.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

// Deliberately has no registered loader, so a field pointing to it can never be filled from data.
struct NotLoadable {};
// Registered as a component in SetUp, so that a template naming it gets past the type check and
// fails at the field instead.
struct Orphan : Component {
    const NotLoadable* thing = nullptr;
};

// One row of the table below: the files to write, what to load, and the line that must come out.
// The file at fault need not be the one loaded. In the cycle case templates/A is loaded, but the
// line names B.json, because the reference there closes the loop.
struct ErrorCase {
    const char* name;
    // Maps a path relative to the data root, extension included, to the file's full text.
    std::map<std::string, std::string> files;
    // Written without extension, and its prefix decides how LoadOnce treats it.
    const char* load;      // a template path, or an asset path under assets/
    const char* expected;  // the whole line; a trailing '*' matches any rest
};

// Found by the test framework through the argument's type. Failure output then shows the case name
// instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The star is cut off and the rest compared as a prefix. The malformed JSON case uses this to fix
// the file, line and column while accepting whatever detail the parser adds after "syntax error".
// Without a star the line must be equal to the last character.
bool Matches(const std::string& line, std::string_view expected) {
    if (expected.ends_with('*')) return line.starts_with(expected.substr(0, expected.size() - 1));
    return line == expected;
}

// Gives each case its own engine and temporary data root, so that a file or a remembered failure
// from one case cannot influence another.
class DataErrorTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // Runs again for each case, so registering the same type repeatedly has to be harmless.
        Reflect<Orphan>("Orphan").Field("thing", &Orphan::thing);
        // Must exist before InitData. It supplies the tags and layers that the unknown tag and
        // unknown layer cases are measured against.
        root.Write("project.json", kSmallProject);
        ASSERT_TRUE(InitData(root.path()));
    }
    Engine engine;
    TempDataRoot root;
};

// Chooses between the two loaders by prefix. A template that could not be loaded gives a false
// handle, so Build runs only on a usable one, whereas an asset is complete once loaded.
void LoadOnce(std::string_view path) {
    if (path.starts_with("assets/")) {
        AssetDatabase::Load(path);
        return;
    }
    // Built too: references of the wrong type are only found on a real instance.
    if (TemplateHandle t = Templates::Load(path)) t.Build();
}

TEST_P(DataErrorTest, GivesExactlyOneLine) {
    const ErrorCase& c = GetParam();
    // Written after InitData, so the cases depend on files being read when they are loaded and not
    // at startup.
    for (const auto& [path, text] : c.files) root.Write(path, text);
    LogCapture log;
    LoadOnce(c.load);
    // Stops the test here if the count is wrong, since the next check reads the first element. The
    // message copes with both failures: no line at all, or too many, where it shows the first and
    // the last.
    ASSERT_EQ(log.errors().size(), 1u) << (log.errors().empty() ? "no error"
                                                                : log.errors()[0] + "\n" + log.errors().back());
    EXPECT_TRUE(Matches(log.errors()[0], c.expected)) << log.errors()[0];
    log.Clear();
    // A repeated load must remember the earlier result. The log was cleared just before, so any
    // line found now comes from this second attempt.
    LoadOnce(c.load);
    // The first element is read only when the check fails, which means that the list is not empty.
    EXPECT_TRUE(log.errors().empty()) << "reported again: " << log.errors()[0];
}

// The file that most cases write; they load it as templates/T, without the extension.
const char* const kTemplate = "templates/T.json";

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataErrorTest,
    ::testing::Values(
        ErrorCase{"MalformedJson",
                  {{kTemplate, "{\n  \"name\": \"A\",\n  \"components\": [\n}"}},
                  "templates/T",
                  "data/templates/T.json: line 4, column 1: expected valid JSON, found syntax error*"},
        ErrorCase{"DuplicateKey",
                  {{kTemplate, R"({"children": [{"name": "A", "name": "B"}]})"}},
                  "templates/T",
                  "data/templates/T.json: /children/0/name: expected each member once in its object, found \"name\" a "
                  "second time"},
        ErrorCase{"UnknownComponentType",
                  {{kTemplate, R"({"components": [{"type": "Mover"}, {"type": "Mvoer"}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/1/type: expected a registered component type, found \"Mvoer\" "
                  "(did you mean \"Mover\"?)"},
        ErrorCase{"AssetTypeUsedAsComponent",
                  {{kTemplate, R"({"components": [{"type": "TestSettings"}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/type: expected a registered component type, found "
                  "\"TestSettings\" (not a component type)"},
        ErrorCase{"UnknownField",
                  {{kTemplate, R"({"components": [{"type": "Mover", "sped": 2}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/sped: expected a field of Mover, found \"sped\" (did you mean "
                  "\"speed\"?)"},
        ErrorCase{"UnknownObjectMember",
                  {{kTemplate, R"({"childs": []})"}},
                  "templates/T",
                  "data/templates/T.json: /childs: expected a member of an object, found \"childs\" (did you mean "
                  "\"children\"?)"},
        ErrorCase{"WrongFieldType",
                  {{kTemplate, R"({"children": [{}, {"components": [{"type": "Mover", "speed": "fast"}]}]})"}},
                  "templates/T",
                  "data/templates/T.json: /children/1/components/0/speed: expected a number, found \"fast\""},
        ErrorCase{
            "UnresolvedReference",
            {{kTemplate,
              R"({"components": [{"type": "Mover", "target": {"ref": "Body/Arm"}}], "children": [{"name": "Body"}]})"}},
            "templates/T",
            "data/templates/T.json: /components/0/target/ref: expected a path to an object of this template, "
            "found \"Body/Arm\" (no child \"Arm\" under \"Body\")"},
        ErrorCase{
            "ReferenceToAMissingComponent",
            {{kTemplate, R"({"components": [{"type": "Mover", "counter": {"ref": "", "component": "Counter"}}]})"}},
            "templates/T",
            "data/templates/T.json: /components/0/counter/component: expected a component of \"\", found "
            "\"Counter\" (the object has Mover)"},
        ErrorCase{"ReferenceOfTheWrongType",
                  {{kTemplate, R"({"components": [{"type": "Mover", "counter": {"ref": "", "component": "Mover"}}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/counter: expected a reference to a Counter, found \"T\" (its "
                  "Mover)"},
        ErrorCase{
            "MissingTemplate",
            {{kTemplate, R"({"children": [{"template": "templates/Nope"}]})"}},
            "templates/T",
            "data/templates/T.json: /children/0/template: expected an existing template, found \"templates/Nope\" "
            "(no file data/templates/Nope.json)"},
        ErrorCase{"TemplateCycle",
                  {{"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
                   {"templates/B.json", R"({"children": [{"name": "X"}, {"template": "templates/A"}]})"}},
                  "templates/A",
                  "data/templates/B.json: /children/1/template: expected a template that does not contain itself, "
                  "found \"templates/A\" (templates/A -> templates/B -> templates/A)"},
        ErrorCase{"TemplateContainingItself",
                  {{kTemplate, R"({"children": [{"template": "templates/T"}]})"}},
                  "templates/T",
                  "data/templates/T.json: /children/0/template: expected a template that does not contain itself, "
                  "found \"templates/T\" (templates/T -> templates/T)"},
        ErrorCase{
            "OverridePathThatIsNotThere",
            {{"templates/Part.json", R"({"children": [{"name": "Arm"}]})"},
             {kTemplate,
              R"({"children": [{"template": "templates/Part", "overrides": [{"path": "Leg", "active": false}]}]})"}},
            "templates/T",
            "data/templates/T.json: /children/0/overrides/0/path: expected a path to an object of templates/Part, "
            "found \"Leg\" (no child \"Leg\" under \"Part\")"},
        ErrorCase{"MissingAsset",
                  {{kTemplate, R"({"components": [{"type": "Probe", "settings": {"asset": "assets/Nope"}}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/settings/asset: expected an existing data asset, found "
                  "\"assets/Nope\" (no file data/assets/Nope.json)"},
        ErrorCase{"AssetOfAnotherType",
                  {{"assets/V.json", R"({"type": "OtherAsset"})"},
                   {kTemplate, R"({"components": [{"type": "Probe", "settings": {"asset": "assets/V"}}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/settings/asset: expected an asset of type TestSettings, found "
                  "\"assets/V\" (a OtherAsset)"},
        ErrorCase{"UnknownAssetType",
                  {{"assets/A.json", R"({"type": "TestSetings", "lives": 2})"}},
                  "assets/A",
                  "data/assets/A.json: /type: expected a registered data asset type, found \"TestSetings\" (did you "
                  "mean \"TestSettings\"?)"},
        ErrorCase{"AssetReferringToASceneObject",
                  {{"assets/W.json", R"({"type": "TestSettings", "lives": 2, "spawn": {"ref": "X"}})"}},
                  "assets/W",
                  "data/assets/W.json: /spawn: expected a template reference {\"template\": \"templates/...\"}, found "
                  "{\"ref\":\"X\"}"},
        ErrorCase{"MissingResource",
                  {{kTemplate, R"({"components": [{"type": "Probe", "sprite": {"sprite": "sprites/gone.svg"}}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/sprite/sprite: expected a loadable sprite, found "
                  "\"sprites/gone.svg\" (no such file)"},
        ErrorCase{"ResourceWithoutALoader",
                  {{kTemplate, R"({"components": [{"type": "Orphan", "thing": {"thing": "x"}}]})"}},
                  "templates/T",
                  "data/templates/T.json: /components/0/thing: expected a resource of a type with a registered loader "
                  "(none is registered for NotLoadable), found {\"thing\":\"x\"}"},
        ErrorCase{
            "UnknownCallbackMethod",
            {{kTemplate,
              R"({"components": [{"type": "Counter"}, {"type": "Probe", "onHit": [{"target": {"ref": "", "component": "Counter"}, "method": "Hti"}]}]})"}},
            "templates/T",
            "data/templates/T.json: /components/1/onHit/0/method: expected a method of Counter, found \"Hti\" "
            "(did you mean \"Hit\"?)"},
        ErrorCase{"UnknownTag",
                  {{kTemplate, R"({"tag": "Enemyy"})"}},
                  "templates/T",
                  "data/templates/T.json: /tag: expected a tag of data/project.json, found \"Enemyy\" (did you mean "
                  "\"Enemy\"?)"},
        ErrorCase{"UnknownLayer",
                  {{kTemplate, R"({"children": [{"layer": 40}]})"}},
                  "templates/T",
                  "data/templates/T.json: /children/0/layer: expected a layer name of data/project.json or a layer "
                  "number 0-31, found 40"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Follows one template with two faults all the way to an instance, to show that an error costs
// only the part it concerns. It is a plain test outside the parameterised fixture, so it repeats
// the setup itself, in the same order: types, engine, project file, InitData, then the template.
TEST(DataErrorLoading, ABadFieldLeavesTheRestOfTheTemplateUsable) {
    RegisterTestTypes();
    Engine engine;
    TempDataRoot root;
    root.Write("project.json", kSmallProject);
    ASSERT_TRUE(InitData(root.path()));
    root.Write("templates/T.json",
               R"({"name": "T", "components": [{"type": "Mover", "speed": "fast", "target": {"ref": "Child"}},
                                        {"type": "Nope"}, {"type": "Counter", "hits": 4}],
                                        "children": [{"name": "Child"}]})");
    // Starts capturing after the setup, so only lines caused by the template are counted.
    LogCapture log;
    SceneObject* t = Templates::Load("templates/T").Instantiate();
    ASSERT_NE(t, nullptr);
    // One line for the speed that is not a number and one for the unregistered type Nope.
    EXPECT_EQ(log.errors().size(), 2u);
    // Mover and Counter remain. Counter stands after the unknown entry in the file, so reading
    // must go on past it.
    ASSERT_EQ(t->components().size(), 2u) << "the unknown component is skipped";
    EXPECT_EQ(t->Get<Mover>()->speed, 1) << "the rejected field keeps its default";
    // The reference follows the bad speed in the same component and names a child that is listed
    // later in the file. It must still resolve, and to the child of this instance.
    EXPECT_EQ(t->Get<Mover>()->target.Get(), t->FindChild("Child"));
    // Shows that the surviving component also received its values and was not merely created.
    EXPECT_EQ(t->Get<Counter>()->hits, 4);
}

}  // namespace
