// --level: parsed and checked, and a headless run that starts at the level it names with the
// saved progress moved there.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/AppOptions.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace {

// Checks --level first in the parser, called directly with a table of arguments, then in the real
// binary. The second part runs the game twice on one save directory, without the option and then
// with it, and reads the saved prefs.json to see that the progress moved. The order matters, as
// the first run has to find no progress there.
TEST(LevelOptionTest, TakesALevelFromZeroUp) {
    struct Case {
        std::vector<std::string> args;
        kickback::ParseResult result;
        std::optional<int> level;
    };
    for (const Case& c : {Case{{}, kickback::ParseResult::Run, std::nullopt},
                          Case{{"--level", "0"}, kickback::ParseResult::Run, 0},
                          Case{{"--level", "12"}, kickback::ParseResult::Run, 12},
                          Case{{"--level", "-1"}, kickback::ParseResult::UsageError, std::nullopt},
                          Case{{"--level", "two"}, kickback::ParseResult::UsageError, std::nullopt}}) {
        std::vector<std::string> storage{"kickback"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of storage, so it must be complete before this loop;
        // a later insertion could move the characters.
        for (std::string& s : storage) argv.push_back(s.data());
        kickback::AppOptions o;
        std::string message;
        // A case has either no arguments or two, so storage[2] exists whenever storage[1] does.
        std::string line = storage.size() > 1 ? storage[1] + " " + storage[2] : "(none)";
        ASSERT_EQ(kickback::ParseCommandLine(int(argv.size()), argv.data(), o, message), c.result) << line;
        if (c.result == kickback::ParseResult::Run)
            EXPECT_EQ(o.level, c.level) << line;
        else
            EXPECT_NE(message.find("level"), std::string::npos) << message;
    }
}

TEST(LevelOptionTest, AHeadlessRunStartsAtTheLevelAndKeepsItAsTheProgress) {
    kbtest::ScratchDir saves("kb_level_option");
    // No consent dialog, so the game starts at once; level 3 is far beyond 600 frames of play.
    const std::string common = std::string(KB_KICKBACK_BINARY) +
                               " --headless --region other --seed 1 --until-level 3 --frames 600 --data-dir " +
                               saves.path().string();
    kbtest::ShellResult without = kbtest::RunShell(common + " 2>&1");
    EXPECT_EQ(without.status, kickback::kExitLevelNotReached) << "a new game starts at level 0\n" << without.out;

    // The same command and saves with only the level added: the run starts at the level it is told
    // to reach, so 600 frames are enough.
    kbtest::ShellResult with = kbtest::RunShell(common + " --level 3 2>&1");
    EXPECT_EQ(with.status, kickback::kExitOk) << with.out;
    std::ifstream prefs(saves.path() / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    // The record is JSON kept as a string inside prefs.json, so its quotes are stored with
    // backslashes and the search must include them.
    EXPECT_NE(text.str().find("\\\"LastUnlockedLevel\\\":3"), std::string::npos) << text.str();
    // Labels count from 1, so level 3 is stored as 3 + 1 = 4.
    EXPECT_NE(text.str().find("\"KUILevel2\": 4"), std::string::npos) << "the label shows LEVEL 04\n" << text.str();
}

}  // namespace
