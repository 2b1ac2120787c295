// CheckData over the good fixture tree and over a copy with one fault of each kind per folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

// Kept in a function static because the registered validator writes to it and outlives the
// fixture. SetUp empties it before each test.
std::vector<std::string>& SoundsSeen() {
    static std::vector<std::string> seen;
    return seen;
}

// Registration lasts for the whole process while SetUp runs per test, so the flag keeps the
// validator from being registered twice.
void RegisterSoundValidatorOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDataValidator("sounds", [](const std::string& path) {
        SoundsSeen().push_back(path);
        // The validator receives a path relative to the data root, and Display puts it in the form
        // used in error lines. The empty pointer means the fault concerns the whole file.
        if (path.ends_with(".bad")) ReportDataError({DataPaths::Display(path), "", "a sound recipe", "\"garbage\""});
    });
}

// Reads the bytes unchanged, whitespace included. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Lines(const std::vector<DataError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}

// Has neither an Engine nor a call to InitData, since CheckData is given the root directly.
class DataCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        RegisterSoundValidatorOnce();
        SoundsSeen().clear();
        root.CopyFrom(Fixture("good"));
    }
    TempDataRoot root;
};

TEST_F(DataCheckTest, TheGoodTreePassesAndValidatorsSeeTheirFolders) {
    LogCapture log;
    std::vector<DataError> errors = CheckData(root.path());
    EXPECT_TRUE(errors.empty()) << Lines(errors);
    EXPECT_TRUE(log.errors().empty()) << "the check collects, it does not log";
    EXPECT_EQ(SoundsSeen(), std::vector<std::string>{"sounds/beep.txt"});
}

TEST_F(DataCheckTest, ABrokenCopyFailsWithOneLinePerFault) {
    std::string unit = ReadFile(root.path() / "templates/Unit.json");
    // The searched text is 10 characters long and must appear in the fixture with exactly this
    // spacing; otherwise find fails and replace throws.
    unit.replace(unit.find("\"speed\": 2"), 10, "\"speed\": \"fast\"");
    root.Write("templates/Unit.json", unit);
    root.Write("assets/Value.json", R"({"type": "OtherAsset", "valeu": 4})");
    root.Write("scenes/Main.json",
               R"({"roots": [{"name": "World", "components": [{"type": "Mover", "target": {"ref": "Hero/Body"}}]}]})");
    root.Write("levels/level_02.json",
               R"({"children": [{"template": "templates/Squad"}, {"template": "templates/Gone"}]})");
    // The text stops after 9 characters, hence the error at column 10.
    root.Write("resources/UI/Broken.json", "{\"name\": ");
    // The fault shows up in project.json, whose build list still names this scene.
    root.Remove("scenes/Boot.json");
    root.Write("sounds/hum.bad", "");
    std::vector<DataError> errors = CheckData(root.path());

    // Keyed by file and position only, so neither the order of the errors nor their wording
    // matters.
    std::set<std::string> where;
    for (const auto& e : errors) where.insert(e.file + " " + e.pointer);
    EXPECT_EQ(where, (std::set<std::string>{
                         "data/project.json /buildList/0",
                         "data/assets/Value.json /valeu",
                         "data/templates/Unit.json /components/0/speed",
                         "data/scenes/Main.json /roots/0/components/0/target/ref",
                         "data/levels/level_02.json /children/1/template",
                         "data/resources/UI/Broken.json line 1, column 10",
                         "data/sounds/hum.bad ",
                     }))
        << Lines(errors);
    // The set merges duplicates, so equal sizes prove that no fault was reported twice.
    EXPECT_EQ(errors.size(), where.size()) << "a fault in a template instanced elsewhere is reported once\n"
                                           << Lines(errors);
}

}  // namespace
