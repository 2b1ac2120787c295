// The kickback command line, parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kickback {

struct AppOptions {
    bool headless = false;
    std::string dataDir;          // where prefs.json and events.jsonl live
    std::string dataRoot;         // the game's data files (default: GameDataLocation::Find)
    std::optional<int64_t> frames;
    std::optional<double> seconds;  // game time
    double fps = 60.0;            // headless virtual clock
    std::optional<uint64_t> seed;
    std::string script;           // scripted pointer timeline
    bool checkData = false;
    std::string rebuildBeams;     // level template whose beam columns to rewrite, then exit
    std::vector<std::string> renderSound;  // sounds to render to WAV and measure, then exit
    std::string wavDir = ".";     // where --render-sound writes
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshot;
    int64_t atFrame = 1;
    bool autoplay = false;            // the bot plays through the pointer
    std::optional<int> untilLevel;    // end the run when this normal level starts
    std::optional<int> level;         // start at this normal level (the saved progress moves there)
    std::string analyticsEndpoint;    // replaces the analytics settings' upload endpoint
    bool possiblyInEEA = true;        // --region eea|other: whether the consent law applies
    std::string adsFill = "fill";     // the local ads network: fill, none (no ads) or fail (shows fail)
    std::string scene;                // --scene: start in this scene of the build list (default: the first)
    std::string logLevel = "info";    // the lowest log level written: debug, info, warning or error
    std::string recordClip;           // film the play into this GIF and exit
    double clipFrom = 2;              // --record-clip: game seconds before filming starts
    double clipSeconds = 4;           // --record-clip: length of the clip
    std::string balanceReport;        // --balance-report: the bot's first tries written up here, then exit
    int balanceSeeds = 10;            // --seeds: first tries per level
    int balanceFirstLevel = 0;        // --levels A-B: only these normal levels (no challenges)
    int balanceLastLevel = -1;        // -1: every level and challenge
    int balanceJobs = 4;              // --jobs: tries played at once
};

// Game seconds a headless autoplay runs at most when no --frames or --seconds ends it.
constexpr double kAutoplayCapSeconds = 3600;

enum class ParseResult { Run, Help, UsageError };

// Fills options from argv; on Help or UsageError, `message` holds the text to print.
ParseResult ParseCommandLine(int argc, char** argv, AppOptions& options, std::string& message);

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitDataError = 3;
constexpr int kExitNoDisplay = 4;
constexpr int kExitLevelNotReached = 5;  // --until-level: the run ended before that level
constexpr int kExitWindowFailed = 6;     // a display exists, but the window or its OpenGL context cannot be made

// The exit statuses as --help and the usage errors list them.
extern const char* const kExitStatusHelp;

}  // namespace kickback
