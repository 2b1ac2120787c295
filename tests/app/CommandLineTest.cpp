// The kickback binary as a user runs it: exit statuses, the usage text, the data check on a
// good and a broken copy of data/, a headless run through both scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace fs = std::filesystem;

namespace {

// Runs the built binary through the shell and judges it from outside, by exit status and printed
// text. RunKickback builds the command and hands back both in a ProcessResult, whose text the
// tests search for fragments instead of comparing it whole. Tests that break data do so in a
// scratch copy named with --data, so the source tree stays as it is, and the runs that play levels
// keep their saves in a scratch --data-dir. Tests that need a window skip themselves when
// HasDisplay finds none.
struct ProcessResult {
    int status = -1;
    std::string output;  // stdout and stderr
};

// `prefix` goes before the binary (an environment change).
// A windowed run under the sanitizers: the display's system libraries leak at exit, which
// is not the game's to report.
constexpr const char* kWindowedRun = "env ASAN_OPTIONS=detect_leaks=0 ";

// The prefix is glued straight to the binary's path, so it has to end in a space. The shell splits
// args at blanks, which lets one string carry several options but means a path with a space in it
// would need quotes. Joining stderr to stdout lets a test search errors and log lines in one text.
ProcessResult RunKickback(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + std::string(KB_KICKBACK_BINARY) + " " + args + " 2>&1";
    kbtest::ShellResult run = kbtest::RunShell(cmd);
    return {run.status, run.out};
}

TEST(CommandLineTest, HelpAndUsageErrors) {
    ProcessResult help = RunKickback("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    struct Case {
        const char* args;
        const char* says;
    };
    // The values 0, 0.5 and 1e300 all parse as numbers and reach the range check, where 0 has a
    // message of its own and the other two get the 1 to 1000 range. The game's own binary serves
    // as a path that exists but is a file, so a check for mere existence would not pass the
    // --data-dir case.
    const Case bad[] = {
        {"--no-such-option", "does not exist"},
        {"--frames nope", "frames"},
        {"--fps 0", "--fps must be positive"},
        {"stray", "unexpected argument 'stray'"},
        {"--region moon", "--region must be eea or other"},
        {"--fps 1e300 --seconds 1", "--fps must be between 1 and 1000"},
        {"--fps 0.5", "--fps must be between 1 and 1000"},
        {"--data-dir " KB_KICKBACK_BINARY, "--data-dir " KB_KICKBACK_BINARY " is not a directory"},
        {"--data /nonexistent/kickback-data", "--data /nonexistent/kickback-data is not a directory"},
    };
    for (const Case& c : bad) {
        ProcessResult r = RunKickback(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Usage:"), std::string::npos) << "the usage text follows the error";
    }
}

TEST(CommandLineTest, CheckDataPassesOnTheGameDataAndNamesTheFaultInABrokenCopy) {
    ProcessResult good = RunKickback("--check-data");
    EXPECT_EQ(good.status, 0) << good.output;

    kbtest::ScratchDir scratch("kickback-cli-data");
    scratch.CopyFrom(KB_SOURCE_DATA_DIR);
    const fs::path& copy = scratch.path();
    // Opening the stream empties the scene file, and the unnamed stream closes at the end of the
    // statement, so the new text is on disk before the child process reads it. The bad value sits
    // in root 0, component 0, which is where the expected path /roots/0/components/0/timeScreen
    // comes from.
    std::ofstream(copy / "scenes" / "Loader.json")
        << R"({"roots": [{"name": "Loader", "components": [{"type": "LoaderScene", "timeScreen": "soon"}]}]})";
    // A second fault in another file: both must be named by one run, so the checker may not stop
    // at the first.
    std::ofstream(copy / "sounds" / "click.json") << R"({"duration": 0.1, "layers": [{"wave": "sinus"}]})";
    ProcessResult broken = RunKickback("--check-data --data " + copy.string());
    EXPECT_EQ(broken.status, 3);
    EXPECT_NE(broken.output.find("data/sounds/click.json: /layers/0/wave: expected one of"), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find("data/scenes/Loader.json: /roots/0/components/0/timeScreen: expected"),
              std::string::npos)
        << broken.output;
}

// What the checker once let through: a level without its spawn point, sprites missing or of
// garbage (referenced or not), a sound that is not there. Each error names the file and the
// JSON path of the reference.
TEST(CommandLineTest, CheckDataFindsMissingFieldsAndFilesThatAreMissingOrBroken) {
    kbtest::ScratchDir scratch("kickback-cli-blind");
    scratch.CopyFrom(KB_SOURCE_DATA_DIR);
    const fs::path& copy = scratch.path();
    fs::path level = copy / "levels" / "normal" / "Level_00.json";
    // The whole file is parsed and its stream closed here, before the same path is opened for
    // writing below.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(level));
    for (auto& component : doc["components"])
        if (component["type"] == "Level") component.erase("playerSpawnPoint");
    std::ofstream(level) << doc.dump(2);
    // Three kinds of bad sprite follow: a referenced file that is gone, a referenced file that is
    // not XML, and a broken file that is expected to be reported by its own path, with no
    // reference named.
    fs::remove(copy / "sprites" / "kui" / "popup_gray.svg");
    std::ofstream(copy / "sprites" / "kui" / "popup_green.svg") << "garbage, not a picture";
    std::ofstream(copy / "sprites" / "kui" / "unused.svg") << "<svg";
    fs::path sounds = copy / "templates" / "services" / "SoundManager.json";
    std::stringstream text;
    text << std::ifstream(sounds).rdbuf();
    std::string s = text.str();
    // The 16 is the length of the text being replaced, from brace to brace. The match depends on
    // the exact spacing in the file; if the entry is reworded, find returns npos and replace
    // throws, so the test fails instead of checking unchanged data.
    s.replace(s.find(R"({"clip": "gun2"})"), 16, R"({"clip": "no_such_sound"})");
    std::ofstream(sounds) << s;

    ProcessResult r = RunKickback("--check-data --data " + copy.string());
    EXPECT_EQ(r.status, 3);
    // Indexes in the paths count from 0. The garbage popup_green.svg is expected twice, once at
    // the place that refers to it and once as a file in its own right.
    const char* lines[] = {
        "data/levels/normal/Level_00.json: /components/0/playerSpawnPoint: required reference is missing",
        "data/resources/KUI/LevelCompleted/LevelCompleted.json: /components/1/popupBackgrounds/2/sprite: expected a "
        "loadable sprite, found \"sprites/kui/popup_gray.svg\" (cannot read the file)",
        "data/resources/KUI/LevelCompleted/LevelCompleted.json: /components/1/popupBackgrounds/1/sprite: expected a "
        "loadable sprite, found \"sprites/kui/popup_green.svg\" (XML parse error",
        "data/sprites/kui/popup_green.svg: expected a readable sprite",
        "data/sprites/kui/unused.svg: expected a readable sprite",
        "data/templates/services/SoundManager.json: /components/1/_elements/1/_clip/clip: expected a loadable clip, "
        "found \"no_such_sound\"",
    };
    for (const char* line : lines) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST(CommandLineTest, HeadlessRunLoadsBothScenesAndExitsCleanly) {
    kbtest::ScratchDir dataDir("kickback-cli-run");
    // Outside the area of the consent law no dialog holds the loader back.
    ProcessResult r = RunKickback("--headless --frames 600 --seed 3 --region other --data-dir " + dataDir.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The word is searched in the whole output, so a harmless log line containing "error" would
    // fail this test too.
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Is user possibly located in the EEA: False"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("PoolManager initialized"), std::string::npos) << "the game scene was reached";
}

TEST(CommandLineTest, WithoutADisplayTheWindowedGameSaysToRunHeadless) {
    // Both variables are removed for the child process alone, so the test gives the same result on
    // a desktop as on a machine without a display.
    ProcessResult r = RunKickback("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(CommandLineTest, ABadScriptIsADataError) {
    kbtest::ScratchDir scratch("kickback-cli-script");
    const fs::path& dir = scratch.path();
    // The unknown action is in element 0 of the script's array, hence /0/action in the message.
    // Status 3 is the one --check-data gives for broken data.
    std::ofstream(dir / "s.json") << R"([{"frame": 1, "action": "fly", "x": 0, "y": 0}])";
    ProcessResult r = RunKickback("--headless --frames 5 --script " + (dir / "s.json").string());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("/0/action: expected down, move or up"), std::string::npos) << r.output;
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Counts lines and not occurrences: each comparison adds 0 or 1, so a line that holds the part
// twice still counts once.
int CountLinesWith(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

TEST(CommandLineTest, ScreenshotRunsThatCannotTakeTheirPictureAreUsageErrors) {
    kbtest::ScratchDir scratch("kickback-cli-shot");
    std::string shot = (scratch.path() / "shot.png").string();
    struct Case {
        std::string args;
        const char* says;
    };
    // The first two cases run the same command to look for two parts of its message. In the last
    // two the run is over before the picture is due: frame 100 lies beyond 10 frames, and frame
    // 600 within 2 seconds would take 300 frames a second.
    const Case cases[] = {
        {"--headless --screenshot " + shot + " --at-frame 5", "--screenshot needs a window"},
        {"--headless --screenshot " + shot + " --at-frame 5", "xvfb-run"},
        {"--screenshot " + shot + " --at-frame 100 --frames 10", "--frames 10 ends the run before it"},
        {"--screenshot " + shot + " --at-frame 600 --seconds 2", "--seconds ends the run before it"},
    };
    for (const Case& c : cases) {
        ProcessResult r = RunKickback(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // All cases share this path, so a picture written by any of them would show here; the
        // refusal has to come before a file is made.
        EXPECT_FALSE(fs::exists(shot));
    }
}

TEST(CommandLineTest, HelpListsTheExitStatuses) {
    ProcessResult help = RunKickback("--help");
    // Each fragment is searched on its own, so the lines may move or gain text, but the two spaces
    // after a number are part of the match.
    for (const char* line : {"Exit status:", "2  usage error", "4  no display", "5  --until-level",
                             "6  the window cannot be made"})
        EXPECT_NE(help.output.find(line), std::string::npos) << line;
}

TEST(CommandLineTest, AWindowTheDisplayCannotMakeHasItsOwnStatus) {
    // Without a display the program ends with status 4 before the window's size matters, so status
    // 6 cannot be tested there.
    if (!HasDisplay()) GTEST_SKIP() << "needs a display";
    ProcessResult r = RunKickback("--width 20000 --height 20000 --frames 3", kWindowedRun);
    EXPECT_EQ(r.status, 6) << r.output;
    EXPECT_NE(r.output.find("cannot create the window"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("--headless"), std::string::npos) << "a display is there: running headless is not the fix";
}

TEST(CommandLineTest, PerShotAndPerRoundLinesAreWrittenOnlyAtTheDebugLevel) {
    kbtest::ScratchDir dataDir("kickback-cli-log");
    // The directory is left off the end so that each run below can add its own; nothing may be
    // appended after --data-dir here.
    std::string run = "--headless --autoplay --until-level 3 --seed 1 --region other --data-dir ";
    ProcessResult quiet = RunKickback(run + dataDir.path().string());
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_NE(quiet.output.find("level 2: won"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("Clear!"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("Bullet hit"), std::string::npos) << quiet.output;

    // A fresh directory, because the first run left its progress in the other one. Starting from
    // level 0 again with the same seed, this run plays levels that write the debug lines.
    kbtest::ScratchDir debugDir("kickback-cli-log-debug");
    ProcessResult chatty = RunKickback(run + debugDir.path().string() + " --log-level debug");
    ASSERT_EQ(chatty.status, 0) << chatty.output;
    EXPECT_NE(chatty.output.find("Clear!"), std::string::npos) << chatty.output;
    EXPECT_NE(chatty.output.find("Bullet hit "), std::string::npos) << chatty.output;

    // The used directory will do here, since the check is for a start-up line that must be absent,
    // whatever level is played.
    ProcessResult errorsOnly = RunKickback(run + dataDir.path().string() + " --log-level error");
    EXPECT_EQ(errorsOnly.output.find("PoolManager initialized"), std::string::npos) << errorsOnly.output;
    EXPECT_EQ(RunKickback("--log-level loud").status, 2);
}

TEST(CommandLineTest, ASoundDeviceThatCannotBeOpenedIsOneLine) {
    if (!HasDisplay()) GTEST_SKIP() << "the sound device is opened with the window";
    kbtest::ScratchDir dataDir("kickback-cli-audio");
    // The variables make SDL open a device that does not exist through ALSA. They join the
    // assignments that env already takes in kWindowedRun, and the closing space parts them from
    // the binary.
    ProcessResult r = RunKickback("--frames 5 --region other --data-dir " + dataDir.path().string(),
                                  std::string(kWindowedRun) + "SDL_AUDIODRIVER=alsa AUDIODEV=kickback-no-such-device ");
    // A missing sound device is no reason to stop: the run goes on and ends with status 0. The
    // library's own messages must stay out of the output, leaving the game's single line.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(CountLinesWith(r.output, "ALSA lib"), 0) << r.output;
    EXPECT_EQ(CountLinesWith(r.output, "Audio: the audio device cannot be opened"), 1) << r.output;
}

}  // namespace
