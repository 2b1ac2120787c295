/*
 * Checks the everyday behaviour of Prefs: what values survive a save and reload, when changes
 * reach the disk, and what happens when a value or a write fails. Setters change the store in
 * memory and mark it unsaved; Save, the end of an engine frame, engine shutdown or a normal
 * process exit then writes it. Reload discards the memory copy, so the reads after it show what
 * the file really holds. FrameProbe and EndFrameWriter make changes at set points of a frame to
 * pin down the moment of the write.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/prefs/PrefsFlushSystem.h"
#include "engine/scene/Engine.h"
#include "tests/engine/prefs/PrefsFixture.h"

using namespace engine;
using kbtest::PrefsFixture;
using kbtest::ReadJson;
using kbtest::ReadText;
using kbtest::WriteText;

namespace {

using PrefsTest = PrefsFixture;

// Identifies one particular writing of a file. Replacing the file with another gives a new inode,
// and writing in place changes the time, so equal stamps mean it was left alone.
struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp Stamp(const std::filesystem::path& file) {
    struct stat info {};
    // A failed stat does not stop the test; it is reported and the stamp stays zero.
    EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
    return {info.st_ino, info.st_mtim};
}

TEST_F(PrefsTest, EveryTypeRoundTripsExactlyAcrossAReload) {
    // The ends of the int range, where a detour through float would lose digits.
    const std::pair<const char*, int> ints[] = {{"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // 1e-45f rounds to the smallest positive float and FLT_MAX is the largest, so both ends of the
    // range go through the text form.
    const std::pair<const char*, float> floats[] = {{"tenth", 0.1f},  {"one", 1.0f},        {"neg", -2.5f},
                                                    {"tiny", 1e-30f}, {"denormal", 1e-45f}, {"biggest", FLT_MAX}};
    const std::string record = R"({"LastUnlockedLevel":3,"Coins":120,"SkinDataList":[{"Unlocked":true}]})";
    const std::pair<const char*, std::string> strings[] = {
        {"empty", ""}, {"unicode", "h\xC3\xA9llo \xE2\x9C\x93"}, {"escapes", "a\"b\\c\nd\te\x01"}, {"0.9", record}};
    for (auto [key, value] : ints) Prefs::SetInt(key, value);
    for (auto [key, value] : floats) Prefs::SetFloat(key, value);
    for (const auto& [key, value] : strings) Prefs::SetString(key, value);
    ASSERT_TRUE(Prefs::Save());

    Reload();
    // The fallback 42 is none of the stored values, so a lost key or a changed type cannot pass as
    // a match.
    for (auto [key, value] : ints) EXPECT_EQ(Prefs::GetInt(key, 42), value) << key;
    for (auto [key, value] : floats) EXPECT_EQ(Prefs::GetFloat(key, 42), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(Prefs::GetString(key, "?"), value) << key;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // Other programs read the file: a flat object, ints as integers, floats with a fraction.
    nlohmann::json file = ReadJson(File());
    ASSERT_TRUE(file.is_object());
    EXPECT_TRUE(file["max"].is_number_integer());
    // Written as a plain 1 it would come back as an int, and GetFloat would then return its
    // default.
    EXPECT_TRUE(file["one"].is_number_float());
    // Printed as a double, 0.1f would read 0.10000000149011612; the comma in the pattern makes
    // sure the digits stop at 0.1.
    EXPECT_NE(ReadText(File()).find("\"tenth\": 0.1,"), std::string::npos) << "shortest float text";
    nlohmann::json saved = nlohmann::json::parse(file["0.9"].get<std::string>());
    EXPECT_EQ(saved["LastUnlockedLevel"], 3);
}

TEST_F(PrefsTest, ReadingAKeyOfAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 3.0f);  // a whole float must stay a float in the file
    Prefs::SetString("s", "3");
    Prefs::Save();
    Reload();
    // Getters do not convert between types: i holds the int 3, yet GetFloat returns the fallback
    // -1.5 and not 3.0.
    EXPECT_EQ(Prefs::GetFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -7), -7);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("s", -1.5f), -1.5f);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_TRUE(Prefs::HasKey("f"));

    Prefs::SetFloat("i", 0.5f);  // setting with another type changes the key's type
    EXPECT_EQ(Prefs::GetInt("i", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("i"), 0.5f);
}

TEST_F(PrefsTest, DeletionsPersist) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::Save();
    Prefs::DeleteKey("a");
    Prefs::Save();
    Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetString("b"), "two");

    Prefs::DeleteAll();
    Prefs::Save();
    Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Deleting everything leaves a file with an empty object, not a missing file.
    EXPECT_EQ(ReadJson(File()), nlohmann::json::object());
}

TEST_F(PrefsTest, EachWriteKeepsThePreviousVersionAsBackup) {
    Prefs::SetInt("n", 1);
    Prefs::Save();
    EXPECT_FALSE(std::filesystem::exists(File("prefs.json.bak"))) << "nothing earlier to keep";
    Prefs::SetInt("n", 2);
    Prefs::Save();
    Prefs::SetInt("n", 3);
    Prefs::Save();
    EXPECT_EQ(ReadJson(File())["n"], 3);
    // Only one step back is kept: the third save put version 2 here, and version 1 is gone.
    EXPECT_EQ(ReadJson(File("prefs.json.bak"))["n"], 2);
    EXPECT_FALSE(std::filesystem::exists(File("prefs.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(File("prefs.json.bak.tmp")));
}

// Records what prefs.json held on disk while the frame was still running.
struct FrameProbe : Component {
    int setOnFrame = 0;
    int frame = 0;
    nlohmann::json seenDuringFrame;
    void OnUpdate() override {
        // The counter goes up before the comparison, so the first update is frame 1 and a
        // setOnFrame of 0 never fires.
        if (++frame == setOnFrame) Prefs::SetInt("level", frame);
    }
    void OnLateUpdate() override {
        // Late update runs after the change made in OnUpdate of the same frame, so an early write
        // would be seen here.
        if (frame == setOnFrame) seenDuringFrame = kbtest::ReadJson(Prefs::FilePath());
    }
};

// Another module changing the store in its own end-of-frame work.
struct EndFrameWriter : EngineSystem {
    bool writeNow = false;
    void EndFrame() override {
        if (writeNow) Prefs::SetString("late", "yes");
        // Cleared each time, so one request gives one write.
        writeNow = false;
    }
};

TEST_F(PrefsTest, ChangesReachTheDiskAtTheEndOfTheirFrame) {
    Prefs::SetInt("level", 0);
    // Puts level 0 on disk first, so that the probe has an old value to find during frame 3.
    Prefs::Save();
    {
        Engine engine;
        auto* probe = engine.CreateObject("probe")->AddComponent<FrameProbe>();
        probe->setOnFrame = 3;
        engine.RunFrames(3);
        EXPECT_EQ(probe->seenDuringFrame["level"], 0) << "written before the end of the frame";
        EXPECT_EQ(ReadJson(File())["level"], 3);
        EXPECT_FALSE(Prefs::HasUnsavedChanges());

        Prefs::SetInt("between", 1);  // outside a frame: waits for the next frame's end
        EXPECT_FALSE(ReadJson(File()).contains("between"));
        // The flush has to come after the other systems' end-of-frame work, or late would miss
        // this frame's write.
        engine.System<EndFrameWriter>().writeNow = true;
        engine.RunFrame();
        EXPECT_EQ(ReadJson(File())["between"], 1);
        EXPECT_EQ(ReadJson(File())["late"], "yes") << "a change made in another system's EndFrame";

        // No frame follows; the engine is destroyed at the end of this block with the change still
        // pending.
        Prefs::SetInt("atShutdown", 1);
    }
    EXPECT_EQ(ReadJson(File())["atShutdown"], 1) << "the engine's shutdown writes what is pending";
}

TEST_F(PrefsTest, NothingIsWrittenWhenNothingChanged) {
    {
        Engine engine;
        EXPECT_EQ(Prefs::GetInt("absent", 5), 5);
        engine.RunFrames(3);
        Prefs::Save();
        EXPECT_FALSE(std::filesystem::exists(File())) << "reads alone create no file";
    }
    Prefs::SetInt("n", 1);
    Prefs::SetFloat("f", 0.25f);
    Prefs::SetString("s", "text");
    Prefs::Save();
    // Taken before the engine exists, so the comparison at the end covers its frames, the explicit
    // Save and its shutdown.
    FileStamp before = Stamp(File());
    {
        Engine engine;
        engine.RunFrames(2);
        Prefs::SetInt("n", 1);  // the values they already hold
        Prefs::SetFloat("f", 0.25f);
        Prefs::SetString("s", "text");
        Prefs::DeleteKey("absent");
        // Setting an equal value or deleting an absent key does not count as a change.
        EXPECT_FALSE(Prefs::HasUnsavedChanges());
        engine.RunFrames(3);
        Prefs::Save();
    }
    EXPECT_EQ(Stamp(File()), before);
    // A second write would have kept the first version as a backup, so its absence confirms there
    // was none.
    EXPECT_FALSE(std::filesystem::exists(File("prefs.json.bak")));
}

TEST_F(PrefsTest, WithoutAnEngineOnlySaveOrExitWrites) {
    Prefs::SetInt("n", 1);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadJson(File())["n"], 1);

    // A normal exit writes pending changes (the store's static destructor).
    Prefs::SetInt("n", 2);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child inherits the pending n = 2 through fork. std::exit runs static destructors, which
    // _exit would skip, and keeps the child out of the checks below.
    if (child == 0) std::exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadJson(File())["n"], 2);
    Reload();  // the parent's pending change is the same one; drop it
}

TEST_F(PrefsTest, ValuesTheFileCannotHoldAreHandledLoudly) {
    // JSON has no notation for NaN or infinity, so these are refused when set and the keys never
    // come into being.
    Prefs::SetFloat("nan", NAN);
    Prefs::SetFloat("inf", INFINITY);
    EXPECT_FALSE(Prefs::HasKey("nan"));
    EXPECT_FALSE(Prefs::HasKey("inf"));
    EXPECT_EQ(log.Count(Log::Level::Error), 2);

    Prefs::SetString("bytes", "ok\xFF");  // not UTF-8: stored with a replacement character
    // The warning comes from SetString itself, before anything is saved.
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    Prefs::Save();
    ASSERT_FALSE(ReadJson(File()).is_discarded());
    Reload();
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character, standing in for
    // the one bad byte.
    EXPECT_EQ(Prefs::GetString("bytes"), "ok\xEF\xBF\xBD");
}

TEST_F(PrefsTest, AFailedWriteIsReportedOnceAndRetriedAfterTheNextChange) {
    // A directory where the temporary file belongs makes every write fail, even for root.
    std::filesystem::create_directory(File("prefs.json.tmp"));
    Engine engine;
    Prefs::SetInt("n", 1);
    engine.RunFrames(10);
    // Ten frames end with the change still pending, but only the first attempt logs an error; a
    // retry each frame would give ten.
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(File()));

    std::filesystem::remove(File("prefs.json.tmp"));
    // Clearing the obstacle is followed by a new change, which sets off the next attempt. That
    // write carries n as well, since the failed one kept it in memory.
    Prefs::SetInt("m", 2);
    engine.RunFrame();
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(ReadJson(File()), (nlohmann::json{{"n", 1}, {"m", 2}}));
}

}  // namespace
