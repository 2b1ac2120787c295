/*
 * Puts damaged, missing or odd store files on disk, has the store load them, and checks three
 * things: the values served, what was logged, and what is left in the directory. The store is
 * static state behind Prefs, so the fixture resets it around each test and Reload does so in
 * between. Within a test the order is write the files, load, then save, because a save changes the
 * files being judged.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <regex>

#include "tests/engine/prefs/PrefsFixture.h"

using namespace engine;
using kbtest::PrefsFixture;
using kbtest::ReadJson;
using kbtest::ReadText;
using kbtest::WriteText;
using ::testing::HasSubstr;

namespace {

using PrefsRecoveryTest = PrefsFixture;

// The key fromBackup is in none of the main files written here, so reading 7 proves that the
// backup was loaded.
constexpr const char* kGoodBackup = R"({"fromBackup": 7, "name": "old"})";

struct Unreadable {
    const char* what;
    std::string text;
};

// The rows fail in two ways: some are not valid JSON, while the array and the string parse but are
// not an object of keys.
const Unreadable kUnreadable[] = {
    {"garbage", "\x7f\x45LF this is no store at all"},
    {"truncated", R"({"LastUnlockedLevel": 3, "0.9": "{\"Coins\": 1)"},
    {"top-level array", R"([1, 2, 3])"},
    {"top-level string", R"("prefs")"},
    {"empty file", ""},
};

TEST_F(PrefsRecoveryTest, AnUnreadableStoreIsKeptAsideAndTheBackupUsed) {
    for (bool withBackup : {true, false})
        for (const Unreadable& bad : kUnreadable) {
            SCOPED_TRACE(std::string(bad.what) + (withBackup ? ", with backup" : ", no backup"));
            // Copies and backups of the previous row must go, or the counts of one log line and
            // one corrupt copy below would not hold.
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            log.Clear();
            WriteText(File(), bad.text);
            if (withBackup) WriteText(File("prefs.json.bak"), kGoodBackup);
            Reload();

            Prefs::Load();
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.Count(Log::Level::Error), 1);
            EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json"));
            std::vector<std::filesystem::path> copies = CorruptCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(
                std::regex_match(copies[0].filename().string(), std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6})")))
                << copies[0];
            EXPECT_EQ(ReadText(copies[0]), bad.text) << "kept byte for byte";
            EXPECT_EQ(Prefs::GetInt("fromBackup", -1), withBackup ? 7 : -1);
            // The truncated row does contain this key, so nothing is salvaged from the readable
            // part of a broken file.
            EXPECT_FALSE(Prefs::HasKey("LastUnlockedLevel"));

            // The recovered store is written back; the bad copy and the backup stay as they were.
            Prefs::SetInt("after", 1);
            ASSERT_TRUE(Prefs::Save());
            // With a backup the saved file holds its two keys plus "after"; without one, "after"
            // alone.
            nlohmann::json expected = {{"after", 1}};
            if (withBackup) expected.update(nlohmann::json::parse(kGoodBackup));
            EXPECT_EQ(ReadJson(File()), expected);
            EXPECT_EQ(ReadText(copies[0]), bad.text);
            if (withBackup) {
                EXPECT_EQ(ReadText(File("prefs.json.bak")), kGoodBackup);
            }
            Reload();
            EXPECT_EQ(Prefs::GetInt("after"), 1);
            EXPECT_EQ(log.lines().size(), 1u) << "the written-back store reads cleanly";
        }
}

// Three values are out of range rather than of a wrong type: 3000000000 exceeds a 32-bit int,
// 1e300 fits a double but not a float, and 1e400 overflows even a double. The JSON library's plain
// parse rejects a whole document for that last one, yet here it may cost only its own key.
TEST_F(PrefsRecoveryTest, ValuesOfUnsupportedTypesAreDroppedAndTheRestKept) {
    const std::string text = R"({"keep": 5, "name": "x", "ratio": 0.5, "list": [1], "record": {"a": 1},
                                "nothing": null, "flag": true, "huge": 3000000000, "far": 1e300, "beyond": 1e400})";
    WriteText(File(), text);
    WriteText(File("prefs.json.bak"), kGoodBackup);
    Prefs::Load();

    EXPECT_EQ(Prefs::GetInt("keep"), 5);
    EXPECT_EQ(Prefs::GetString("name"), "x");
    EXPECT_EQ(Prefs::GetFloat("ratio"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("fromBackup")) << "a readable file is not replaced by the backup";
    const char* dropped[] = {"list", "record", "nothing", "flag", "huge", "far", "beyond"};
    for (const char* key : dropped) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        int mentions = 0;
        // The key is searched with its quotes, so a short one such as 'far' cannot match inside
        // another word. One mention per key and seven errors in total leave no room for extra
        // messages.
        for (const std::string& line : log.errors())
            mentions += line.find(std::string("'") + key + "'") != std::string::npos;
        EXPECT_EQ(mentions, 1) << key;
    }
    EXPECT_EQ(log.Count(Log::Level::Error), 7);
    ASSERT_EQ(CorruptCopies().size(), 1u) << "the dropped values stay on disk";
    EXPECT_EQ(ReadText(CorruptCopies()[0]), text);

    // Loading alone marks the store as changed, so the save below writes without a preceding Set.
    EXPECT_TRUE(Prefs::HasUnsavedChanges()) << "the kept values are written back";
    Prefs::Save();
    EXPECT_EQ(ReadJson(File()), (nlohmann::json{{"keep", 5}, {"name", "x"}, {"ratio", 0.5}}));
}

TEST_F(PrefsRecoveryTest, AMissingStoreIsEmptyUnlessABackupIsLeft) {
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("fromBackup"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());

    // Only the backup: an unreadable store was moved aside and the run ended before a write.
    WriteText(File("prefs.json.bak"), kGoodBackup);
    // Loading again reads the disk afresh, so the backup written after the first load is found
    // without a Reload.
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("fromBackup"), 7);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
}

TEST_F(PrefsRecoveryTest, AnUnreadableBackupLeavesAnEmptyStoreAndIsKeptAside) {
    WriteText(File(), "{");
    WriteText(File("prefs.json.bak"), "[]");
    Prefs::Load();
    // Nothing was recovered from either file, so there is nothing to write back.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("backup"));
    EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json.bak.corrupt-"));

    // Two saves: the second turns the first's file into the backup; both bad copies survive.
    for (int i = 0; i < 2; ++i) {
        Prefs::SetInt("n", i);
        ASSERT_TRUE(Prefs::Save());
    }
    std::vector<std::string> kept;
    // CorruptCopies matches only names that begin with "prefs.json.corrupt-" and would miss the
    // copy of the backup, hence a scan of its own.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            kept.push_back(ReadText(entry.path()));
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre("{", "[]"));
}

TEST_F(PrefsRecoveryTest, AStoreThatIsNotARegularFileIsLeftAloneAndNeverWaitedOn) {
    WriteText(File("prefs.json.bak"), kGoodBackup);
    ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
    Prefs::Load();  // would block for ever on a plain open of the FIFO
    EXPECT_EQ(Prefs::GetInt("fromBackup"), 7);
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_THAT(log.errors()[0], HasSubstr("not a regular file"));
    Prefs::SetInt("after", 1);
    // The save has to fail instead of replacing the FIFO or turning it into the backup, which
    // still holds the last good values.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::is_fifo(File())) << "left in place";
    EXPECT_EQ(ReadText(File("prefs.json.bak")), kGoodBackup);
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PrefsRecoveryTest, ACorruptCopyIsNeverOverwritten) {
    // Two bad stores within the same second must not share a name.
    WriteText(File(), "first");
    // Each load moves the bad file aside, so the next write creates a new prefs.json.
    Prefs::Load();
    WriteText(File(), "second");
    Prefs::Load();
    std::vector<std::string> kept;
    for (const auto& copy : CorruptCopies()) kept.push_back(ReadText(copy));
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre("first", "second"));
}

}  // namespace
