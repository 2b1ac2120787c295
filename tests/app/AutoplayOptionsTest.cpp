// --autoplay and --until-level: parsed and checked, and the binary run headless over levels
// written for the bot, stopping when the named level starts and printing one line per level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/lib/AppOptions.h"
#include "tests/game/autoplay/BotRun.h"
#include "tests/support/Shell.h"

namespace {

// Each row is parsed into fresh options, so nothing carries over from the row before.
TEST(AutoplayOptionsTest, TheTwoOptionsParseAndABadLevelIsAUsageError) {
    struct Case {
        std::vector<std::string> args;
        kickback::ParseResult result;
        bool autoplay;
        std::optional<int> untilLevel;
    };
    for (const Case& c : {
             Case{{}, kickback::ParseResult::Run, false, std::nullopt},
             Case{{"--autoplay"}, kickback::ParseResult::Run, true, std::nullopt},
             Case{{"--headless", "--autoplay", "--until-level", "5"}, kickback::ParseResult::Run, true, 5},
             Case{{"--until-level", "0"}, kickback::ParseResult::Run, false, 0},
             Case{{"--until-level", "-1"}, kickback::ParseResult::UsageError, false, -1},
             Case{{"--until-level", "three"}, kickback::ParseResult::UsageError, false, std::nullopt},
         }) {
        // The program name comes first, as in a real argv. All strings are in place before their
        // pointers are taken, since growing the vector afterwards could move them.
        std::vector<std::string> storage{"kickback"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        kickback::AppOptions o;
        std::string message;
        // Labels a failure with the row's first argument, which is enough to tell most rows apart.
        std::string line = storage.size() > 1 ? storage[1] : "(none)";
        ASSERT_EQ(kickback::ParseCommandLine(int(argv.size()), argv.data(), o, message), c.result) << line;
        // A refused row must name the option in its message; its autoplay and untilLevel columns
        // are not compared.
        if (c.result != kickback::ParseResult::Run) {
            EXPECT_NE(message.find("until-level"), std::string::npos) << message;
            continue;
        }
        EXPECT_EQ(o.autoplay, c.autoplay) << line;
        EXPECT_EQ(o.untilLevel, c.untilLevel) << line;
    }
}

using RunResult = kbtest::ShellResult;  // out: stdout and stderr

// Both streams are merged so that the level lines and the error messages can be searched in one
// string.
RunResult Kickback(const std::string& args) {
    return kbtest::RunShell(std::string(KB_KICKBACK_BINARY) + " " + args + " 2>&1");
}

// Level 3 is where the run stops, so it prints no line of its own: exactly levels 0, 1 and 2 are
// expected, in that order.
TEST(AutoplayRunTest, AHeadlessAutoplayWinsTheLevelsBeforeTheUntilLevelAndStopsThere) {
    std::unique_ptr<bottest::LevelDataRoot> root(bottest::NewBotLevelsRoot());
    // A save directory of its own keeps the run apart from the user's progress.
    kbtest::ScratchDir saves("kb_autoplay_run");
    RunResult r = Kickback("--headless --autoplay --until-level 3 --seed 1 --data " + root->path().string() +
                           " --data-dir " + saves.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines;
    // Only the level number and the result are captured; shots and seconds must have the right
    // form, but their values are left open.
    std::regex line(R"(level (\d+): (won|lost), shots \d+, seconds \d+\.\d)");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), line), end; it != end; ++it)
        lines.push_back((*it)[1].str() + " " + (*it)[2].str());
    EXPECT_EQ(lines, (std::vector<std::string>{"0 won", "1 won", "2 won"})) << r.out;
}

// The same levels with only 30 frames, too few to get to level 3.
TEST(AutoplayRunTest, ARunThatEndsBeforeTheUntilLevelSaysSo) {
    std::unique_ptr<bottest::LevelDataRoot> root(bottest::NewBotLevelsRoot());
    kbtest::ScratchDir saves("kb_autoplay_short");
    RunResult r = Kickback("--headless --autoplay --until-level 3 --frames 30 --data " + root->path().string() +
                           " --data-dir " + saves.path().string());
    // Running out of frames has its own exit status, so a caller can tell it from a run that
    // reached the level.
    EXPECT_EQ(r.status, kickback::kExitLevelNotReached) << r.out;
    EXPECT_NE(r.out.find("before level 3 started"), std::string::npos) << r.out;
}

}  // namespace
