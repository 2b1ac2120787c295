// --record-clip and --level: what a recording needs is checked before anything runs, and
// --level starts the run on a saved record that resumes at that level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/AppOptions.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace {

// Feeds the parser one accepted recording command and variations on it, then runs the binary with
// --level and reads the save it leaves. The parser cases compare just the result, not the message.
// Nothing is recorded here: file names such as c.gif and s.json are plain arguments, and the
// parser has to accept them without the files being there.
TEST(RecordClipOptionsTest, ARecordingNeedsAWindowAPlayerAndAScratchDataDir) {
    using kickback::ParseResult;
    struct Case {
        std::vector<std::string> args;
        ParseResult result;
    };
    const std::vector<std::string> good{"--record-clip", "c.gif", "--autoplay", "--data-dir", "d"};
    // Works on a copy, so good stays the same for the cases after it. Each refused case built this
    // way differs from a valid command by the added option alone.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = good;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    for (const Case& c : {
             // Someone has to play during a recording; --autoplay does in this case and --script
             // in the next.
             Case{good, ParseResult::Run},
             Case{{"--record-clip", "c.gif", "--script", "s.json", "--data-dir", "d", "--level", "8"}, ParseResult::Run},
             Case{with({"--headless"}), ParseResult::UsageError},
             Case{{"--record-clip", "c.gif", "--data-dir", "d"}, ParseResult::UsageError},  // nobody plays
             Case{{"--record-clip", "c.gif", "--autoplay"}, ParseResult::UsageError},       // no scratch dir
             Case{with({"--clip-seconds", "0"}), ParseResult::UsageError},
             Case{with({"--clip-seconds", "61"}), ParseResult::UsageError},
             Case{with({"--clip-from", "-1"}), ParseResult::UsageError},
             Case{{"--level", "-1", "--data-dir", "d"}, ParseResult::UsageError},
         }) {
        std::vector<std::string> storage{"kickback"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // Taken once storage is full, since growing it afterwards could leave these pointers
        // dangling.
        for (std::string& s : storage) argv.push_back(s.data());
        kickback::AppOptions o;
        std::string message;
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(kickback::ParseCommandLine(int(argv.size()), argv.data(), o, message), c.result) << line;
    }
}

TEST(RecordClipOptionsTest, LevelStartsTheRunOnARecordResumingThere) {
    kbtest::ScratchDir saves("kb_level_option");
    // Starting in the Game scene passes over the loader and its consent dialog, so 90 frames
    // suffice without a --region.
    kbtest::ShellResult r = kbtest::RunShell(std::string(KB_KICKBACK_BINARY) + " --headless --scene Game --frames 90 " +
                                             "--level 6 --data-dir " + saves.path().string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(saves.path() / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    // The backslash belongs to the match, as the record is a JSON string within JSON. The message
    // shows the first 400 characters to keep a failure readable.
    EXPECT_NE(text.str().find("LastUnlockedLevel\\\":6"), std::string::npos) << text.str().substr(0, 400);
}

}  // namespace
