// `kickback --rebuild-beams LEVEL` on a scratch copy of data/: platforms at known heights over a
// ground (instances of the platform templates, a variant among them, and one written out in
// full) get the columns the platform's own column step makes, the rest of the document stays
// as written, a second run changes nothing, and bad levels are refused with exit status 3.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/data/DataPaths.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/scene/Engine.h"
#include "game/GameTypes.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace fs = std::filesystem;
using Doc = nlohmann::ordered_json;

namespace {

// The streams are kept apart because the tests expect an empty stdout while stderr carries the
// reason.
struct ProcessResult {
    int status = -1;
    std::string out, err;
};

// The shell helper returns one output, so stderr goes through a file that is read once the process
// has ended. Each run overwrites that file, so a result holds the messages of its own run only.
ProcessResult RunKickback(const std::string& args, const fs::path& scratch) {
    fs::path errFile = scratch / "stderr.txt";
    std::string cmd = std::string(KB_KICKBACK_BINARY) + " " + args + " 2>" + errFile.string();
    kbtest::ShellResult run = kbtest::RunShell(cmd);
    ProcessResult r;
    r.status = run.status;
    r.out = run.out;
    std::ifstream e(errFile);
    std::ostringstream s;
    s << e.rdbuf();
    r.err = s.str();
    return r;
}

// Binary mode keeps line endings as they are, which the byte for byte comparisons rely on.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts newline characters, so a last line without one would not be counted.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Ground top at y 0, from x -20 to 20. The platform templates put BeamsContainer 1.25 below
// their root (and the solid top 0.25 above it), so a root at y h + 1.25 casts from h above
// what lies below. Heights stay off whole segments, where a ray's rounding could tip the count.
const char* const kTallLevel = R"({
  "name": "Tall",
  "children": [
    {"name": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [40, 1, 4]}]},
    {"template": "templates/level_objects/Platform", "name": "Low",
     "transform": {"position": [-5, 5.75, 0]},
     "overrides": [{"path": "Stand", "transform": {"position": [0, -9, 0], "scale": [2, 0.3, 2]}}]},
    {"template": "templates/level_objects/Platform", "name": "High",
     "transform": {"position": [5, 8.25, 0]},
     "overrides": [{"path": "Beams", "children": [{"name": "Old"}, {"name": "Old"}, {"name": "Old"}]}]},
    {"template": "templates/level_objects/PlatformOneWay", "name": "OnTop",
     "transform": {"position": [-5, 10.25, 0]}},
    {"name": "Written", "transform": {"position": [12, 2.5, 0]},
     "components": [{"type": "PlatformBehaviour", "BeamsContainer": {"ref": "Written/Beams"}, "Stand": {"ref": "Written/Stand"}}],
     "children": [
       {"name": "Beams", "transform": {"position": [0, -1, 0]},
        "children": [{"name": "Beam", "transform": {"scale": [0.3, 2, 0.3]}}, {"name": "Stale"}, {"name": "Stale"}]},
       {"name": "Stand"}]},
    {"template": "templates/level_objects/Platform", "name": "OverNothing",
     "transform": {"position": [40, 5, 0]}},
    {"template": "templates/level_objects/Platform", "name": "Short",
     "transform": {"position": [-16, 2.75, 0]},
     "overrides": [{"path": "Beams", "children": [{"name": "Old"}]}]}
  ]
})";

// The tests share one scratch copy of data/, made once for the suite. They write their levels
// under different names there, so one test does not disturb the other's files.
class BeamRebuildTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<kbtest::ScratchDir>("kickback-beams");
        // The whole directory is copied because the levels refer to its templates and the tool
        // rewrites levels in place.
        fs::copy(KB_SOURCE_DATA_DIR, data(), fs::copy_options::recursive);
        fs::create_directories(data() / "levels" / "beams");
    }
    static void TearDownTestSuite() { scratch_.reset(); }
    static const fs::path& scratch() { return scratch_->path(); }
    static fs::path data() { return scratch() / "data"; }

    // Writes a level (the text reformatted with `indent`, as designers' files are) and returns its file.
    static fs::path WriteLevel(const std::string& name, const std::string& text, int indent = 2) {
        fs::path file = data() / "levels" / "beams" / (name + ".json");
        // With exceptions off, bad JSON yields a discarded value instead of a throw; such text is
        // then written unchanged, which is how the malformed level gets onto disk.
        Doc doc = Doc::parse(text, nullptr, false);
        std::ofstream(file) << (doc.is_discarded() ? text : doc.dump(indent) + "\n");
        return file;
    }
    static ProcessResult Rebuild(const std::string& level) {
        // The level is joined unquoted, so an empty one leaves the option without a value.
        return RunKickback("--data " + data().string() + " --rebuild-beams " + level, scratch());
    }

    static inline std::unique_ptr<kbtest::ScratchDir> scratch_;
};

// Finds the override for one path of a template instance, or null when there is none. The instance
// must have an "overrides" key, since a const lookup of a missing key is not allowed. The pointer
// refers into the document and lives only as long as it.
const Doc* Override(const Doc& instance, const std::string& path) {
    for (const Doc& ov : instance["overrides"])
        if (ov.value("path", "") == path) return &ov;
    return nullptr;
}

// Checks the tool from three sides: the text it writes, a second run over its own result, and the
// objects the engine builds from the level.
TEST_F(BeamRebuildTest, ColumnsReachWhatIsBelowAndASecondRunChangesNothing) {
    // Indented by one space rather than the usual two, so that a rewrite with a fixed indentation
    // would show.
    fs::path file = WriteLevel("Tall", kTallLevel, 1);
    ProcessResult first = Rebuild("levels/beams/Tall");
    ASSERT_EQ(first.status, 0) << first.err;
    // One line for each platform that was changed; the sixth, OverNothing, is reported on stderr
    // instead.
    EXPECT_EQ(Lines(first.out), 5) << first.out;
    for (const char* name : {"Low", "High", "OnTop", "Written", "Short"})
        EXPECT_NE(first.out.find(std::string("levels/beams/Tall: ") + name + ": "), std::string::npos) << first.out;
    EXPECT_NE(first.err.find("OverNothing: nothing below, left as it is"), std::string::npos) << first.err;

    std::string written = ReadFile(file);
    // The twelve characters are the brace, the newline, one space and the text up to the opening
    // quote of the name.
    EXPECT_EQ(written.substr(0, 12), "{\n \"name\": \"") << "the file's one-space indentation is kept";
    Doc doc = Doc::parse(written);
    Doc before = Doc::parse(kTallLevel);
    EXPECT_EQ(doc["children"][0], before["children"][0]) << "objects other than platforms stay as written";
    EXPECT_EQ(doc["children"][5], before["children"][5]) << "nothing below: unchanged";
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc["children"][4].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "transform", "components", "children"})) << "key order kept";

    struct Row {
        size_t child;
        int copies;    // beams after the template one
        double stand;  // its local y: 1 below the ray's hit
    };
    // Low: 4.5 down to the ground; High: 7; OnTop: 3 down to Low's top (at 6); Written: 1.5.
    const Row rows[] = {{1, 2, -5.5}, {2, 3, -8}, {3, 1, -4}};
    // Low's container is at 5.75 - 1.25 = 4.5 above the ground. Segments are 2 long, so 4.5 takes
    // three beams: the template's and 2 copies. Its stand goes to -(4.5 + 1) = -5.5. OnTop casts
    // from 10.25 - 1.25 = 9 to Low's top at 6, so 3 takes two beams, 1 of them a copy, and the
    // stand goes to -4.
    for (const Row& row : rows) {
        const Doc& instance = doc["children"][row.child];
        SCOPED_TRACE(instance["name"].get<std::string>());
        const Doc* beams = Override(instance, "Beams");
        ASSERT_NE(beams, nullptr);
        // The override lists the copies only, since the first beam comes from the template itself.
        ASSERT_EQ((*beams)["children"].size(), size_t(row.copies));
        for (int i = 0; i < row.copies; ++i) {
            const Doc& copy = (*beams)["children"][size_t(i)];
            EXPECT_EQ(copy["name"], "Beam");
            // The template beam is at 0, so Low's copies are at -2 and -4. JSON numbers compare by
            // value, so -2 and -2.0 count as equal.
            EXPECT_EQ(copy["transform"]["position"], Doc::array({0, -2 * (i + 1), 0}));
            EXPECT_EQ(copy["transform"]["scale"], Doc::array({0.3, 2, 0.3}));
            EXPECT_EQ(copy["components"][0]["material"]["material"], "materials/level_objects/Default");
        }
        const Doc* stand = Override(instance, "Stand");
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ((*stand)["transform"]["position"], Doc::array({0, row.stand, 0}));
    }
    EXPECT_EQ((*Override(doc["children"][1], "Stand"))["transform"]["scale"], Doc::array({2, 0.3, 2}))
        << "the stand override keeps what else it set";
    EXPECT_EQ(Override(doc["children"][6], "Beams"), nullptr) << "1.5 down: the override of stale copies is gone";
    // Short casts from 2.75 - 1.25 = 1.5 above the ground, less than one segment, and its stand
    // goes to -(1.5 + 1) = -2.5.
    EXPECT_EQ((*Override(doc["children"][6], "Stand"))["transform"]["position"], Doc::array({0, -2.5, 0}));
    // Written has no template, so its beams and stand are changed directly in its children, not
    // through overrides. Its container is at 2.5 - 1 = 1.5, which gives the same column as Short.
    const Doc& plain = doc["children"][4]["children"];
    ASSERT_EQ(plain[0]["children"].size(), 1u) << "1.5 down: the template beam alone, the stale copies gone";
    EXPECT_EQ(plain[1]["transform"]["position"], Doc::array({0, -2.5, 0}));

    ProcessResult second = Rebuild(file.string());
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(ReadFile(file), written) << "a second run (given the file's path) leaves the file byte for byte";

    // The rewritten level builds into the columns the platform code would have made.
    engine::Engine engine;
    // The engine and game types have to be registered before the level is loaded, as its
    // components are named by type.
    engine::RegisterEngineDataTypes();
    RegisterGameTypes();
    // The data root is shared by the whole process, so it is remembered here and put back at the
    // end for the tests that follow.
    fs::path previous = engine::DataPaths::Root();
    ASSERT_TRUE(engine::InitData(data()));
    engine::SceneObject* level = engine::Templates::Load("levels/beams/Tall").Instantiate();
    ASSERT_NE(level, nullptr);
    // These counts include the template's beam, so each is one more than the copies above: Low has
    // 2 + 1 = 3.
    const std::pair<const char*, int> segments[] = {
        {"Low", 3}, {"High", 4}, {"OnTop", 2}, {"Written", 1}, {"Short", 1}};
    for (const auto& [name, count] : segments) {
        auto* p = level->FindChild(name)->Get<PlatformBehaviour>();
        ASSERT_EQ(p->BeamsContainer->children().size(), size_t(count)) << name;
        // The last of n beams is at -2 x (n - 1): for Low's three that is -4, and for a single
        // beam 0.
        EXPECT_EQ(p->BeamsContainer->children().back()->transform().localPosition().y, -2.0f * float(count - 1));
    }
    engine::InitData(previous);
}

TEST_F(BeamRebuildTest, BadLevelsAreRefusedWithOneLineEachAndTheFileIsLeftAlone) {
    // A well-formed level that does exist, so its place outside data/ is the only ground for
    // refusing it. It is tried by full path and by a path that climbs out of data/.
    fs::path outside = scratch() / "Outside.json";
    std::ofstream(outside) << kTallLevel;
    // Replacing zero characters inserts the text. The searched string first occurs in Written's
    // component, so only that platform gets the zero height.
    const std::string zeroHeight =
        std::string(kTallLevel).replace(std::string(kTallLevel).find("\"Stand\": {\"ref\""), 0, "\"BeamsHeight\": 0, ");
    WriteLevel("Malformed", "{\"name\": \"Malformed\", \"children\": [}");
    fs::path zero = WriteLevel("ZeroHeight", zeroHeight);
    WriteLevel("Unknown", R"({"children": [{"components": [{"type": "NoSuchThing"}]}]})");
    // The component names its beams but no Stand, and the level has no object of that name either.
    WriteLevel("NoStand", R"({"children": [{"name": "Lonely", "components": [{"type": "PlatformBehaviour",
        "BeamsContainer": {"ref": "Lonely/Beams"}}], "children": [{"name": "Beams", "children": [{"name": "Beam"}]}]}]})");
    struct Case {
        std::string level;
        int status;
        const char* says;
    };
    // A level that cannot be used gives status 3; the last row, with no level at all, is a usage
    // error and gives 2.
    const Case cases[] = {
        {"levels/beams/Missing", 3, "data/levels/beams/Missing.json: expected an existing level template"},
        {outside.string(), 3, "is outside the data directory"},
        {"../Outside", 3, "is outside the data directory"},
        {"levels/beams/Malformed", 3, "data/levels/beams/Malformed.json: line 1, column"},
        {"levels/beams/Unknown", 3, "data/levels/beams/Unknown.json: /children/0/components/0/type"},
        {"levels/beams/ZeroHeight", 3, "platform Written: BeamsHeight must be positive"},
        {"levels/beams/NoStand", 3, "Stand must name an object of the level"},
        {"", 2, "rebuild-beams"},
    };
    // The other platforms of this level are sound and would be rewritten by themselves, so an
    // unchanged file shows that one bad platform holds back the whole level.
    std::string zeroBefore = ReadFile(zero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ProcessResult r = Rebuild(c.level);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Stdout is kept for changed platforms, so a refused level must leave it empty.
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadFile(zero), zeroBefore) << "one bad platform: nothing is written";
}

}  // namespace
