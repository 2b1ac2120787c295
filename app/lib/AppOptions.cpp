/*
 * Turns argv into an AppOptions in three stages: the option table is declared, cxxopts parses argv
 * and the values are copied into the struct, and a chain of checks looks for the first bad value
 * or combination. Parse errors and failed checks both come back as UsageError with a finished text
 * in message; nothing is printed here, so the caller picks the stream and the exit status. The
 * options are fit for use only after ParseResult::Run, since the error paths can leave them half
 * filled or holding refused values.
 */
#include "app/lib/AppOptions.h"

#include <cxxopts.hpp>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"

namespace kickback {

// The numbers are typed by hand and repeat the kExit constants in AppOptions.h, so a changed
// status has to be edited in both places. The extern declaration in that header gives this pointer
// external linkage; a const at namespace scope would otherwise be private to this file.
const char* const kExitStatusHelp =
    "Exit status:\n"
    "  0  the run ended normally (window closed, --frames/--seconds/--until-level reached, screenshot written)\n"
    "  2  usage error\n"
    "  3  a data error (--check-data found faults, the data or a --script cannot be read, a screenshot cannot be "
    "written)\n"
    "  4  no display to open a window on (use --headless, or run under xvfb-run)\n"
    "  5  --until-level: the run ended before that level started\n"
    "  6  the window cannot be made on this display (too large, or no OpenGL 3.3)\n";

namespace {
// The option table spells its default "eea" as a literal of its own, so a change here has to be
// made there too.
constexpr const char* kRegionEEA = "eea";
constexpr const char* kRegionOther = "other";
// A frame of the virtual clock lasts between a second and a millisecond.
constexpr double kMinFps = 1, kMaxFps = 1000;

// "A-B" or "A", level numbers from 0.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    // With "3-7" the dash is at 1 and the halves are "3" and "7"; with "5" there is no dash and
    // both ends become 5. Only the first dash splits, so "1-2-3" leaves "2-3" as the second half,
    // which the digit test refuses, and "-3" fails on its empty first half.
    size_t dash = text.find('-');
    std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    auto number = [](const std::string& t, int& out) {
        // At most six digits keep the value at 999999 or below, so stoi cannot run out of range
        // and throw.
        if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return true;
    };
    // The outputs are written before their order is compared: "7-3" returns false with first at 7
    // and last at 3, so a caller must not use them after a failure.
    return number(a, first) && number(b, last) && first <= last;
}
}  // namespace

ParseResult ParseCommandLine(int argc, char** argv, AppOptions& o, std::string& message) {
    // Region and levels are held here as raw text because the options store only what is derived
    // from them, a flag and two level numbers, while the checks after the try block still need the
    // words themselves.
    std::string region = kRegionEEA;
    std::string levels;
    cxxopts::Options cli("kickback", "Kickback: press, drag to aim, release to fire; the recoil is your jump.");
    // An option with default_value can be read whether or not it was given, and its default here
    // overwrites the one in AppOptions, so the two should agree. An option without one has to be
    // tested with count first, which also lets the struct tell "not given" from a given 0, as with
    // --seed or --frames.
    cli.add_options()
        ("headless", "Run without a window, GL context or audio device")
        ("data-dir", "Directory for the saved preferences and the event log", cxxopts::value<std::string>())
        ("data", "Directory of the game's data files (default: found next to the program)", cxxopts::value<std::string>())
        ("frames", "Stop after N frames", cxxopts::value<int64_t>())
        ("seconds", "Stop after S seconds of game time", cxxopts::value<double>())
        ("fps", "Frames per second of the headless virtual clock", cxxopts::value<double>()->default_value("60"))
        ("seed", "Seed of the random generator (default: from the clock)", cxxopts::value<uint64_t>())
        ("script", "JSON pointer timeline to play: [{frame, action: down|move|up, x, y}]", cxxopts::value<std::string>())
        ("check-data", "Load and validate every data file, then exit (status 3 on errors)")
        ("rebuild-beams", "Recompute each platform's beam column and stand in a level template from a downward ray, "
                          "write them back and exit", cxxopts::value<std::string>(), "LEVEL")
        ("render-sound", "Render these sounds (tags of the data's sounds/, comma-separated) to WAV files, print "
                         "their level, envelope and spectrum figures and exit",
                         cxxopts::value<std::vector<std::string>>(), "TAG")
        ("wav-dir", "Directory --render-sound writes <TAG>.wav into", cxxopts::value<std::string>()->default_value("."), "DIR")
        ("width", "Window width in pixels", cxxopts::value<int>()->default_value("540"))
        ("height", "Window height in pixels", cxxopts::value<int>()->default_value("960"))
        ("fullscreen", "Start in fullscreen (F11 toggles)")
        ("screenshot", "Write frame --at-frame to this PNG file and exit", cxxopts::value<std::string>())
        ("at-frame", "Frame to capture with --screenshot", cxxopts::value<int64_t>()->default_value("1"))
        ("autoplay", "Let the bot play: it taps, aims and fires through the pointer and prints one line per level")
        ("until-level", "End the run (status 0) when level N starts", cxxopts::value<int>(), "N")
        ("level", "Start at level N (counted as --until-level counts, from 0); the saved progress moves there",
         cxxopts::value<int>(), "N")
        ("analytics-endpoint", "Upload the analytics events to this http(s) URL (default: the analytics settings, "
                               "off)", cxxopts::value<std::string>(), "URL")
        ("region", "Where the player is for the consent law: eea (the consent dialog is asked) or other",
         cxxopts::value<std::string>()->default_value("eea"), "eea|other")
        ("ads", "Local ads network: fill (ads load and show), none (no ad is ever available), fail (every show "
                "fails)", cxxopts::value<std::string>()->default_value("fill"), "MODE")
        ("scene", "Start in this scene of the build list (data/project.json) instead of the first, e.g. "
                  "WeaponRoom or KUIDemo", cxxopts::value<std::string>(), "NAME")
        ("log-level", "Lowest level of the log lines written: debug (adds the per-shot and per-round lines), info, "
                      "warning or error", cxxopts::value<std::string>()->default_value("info"), "LEVEL")
        ("record-clip", "Film the play (--script or --autoplay, windowed) into this looping GIF for the video "
                        "tutorial and exit; needs --data-dir (a scratch directory)", cxxopts::value<std::string>(), "OUT")
        ("clip-from", "With --record-clip: game seconds before filming starts",
         cxxopts::value<double>()->default_value("2"), "S")
        ("clip-seconds", "With --record-clip: length of the clip in seconds",
         cxxopts::value<double>()->default_value("4"), "S")
        ("balance-report", "Play every level and challenge from a fresh save with the bot (first tries), write the "
                           "per-level report to FILE (Markdown) and its chart beside it (.svg), then exit",
         cxxopts::value<std::string>(), "FILE")
        ("seeds", "--balance-report: first tries per level, seeds 1..N", cxxopts::value<int>()->default_value("10"), "N")
        ("levels", "--balance-report: only normal levels A to B (no challenges)", cxxopts::value<std::string>(), "A-B")
        ("jobs", "--balance-report: tries played at once", cxxopts::value<int>()->default_value("4"), "N")
        ("h,help", "Show this help");
    // Both the parse and the as<> reads can throw, for example on an unknown option or on --width
    // abc, so both are inside the try.
    try {
        auto r = cli.parse(argc, argv);
        // Help wins over the value checks but not over the parse: --help with --fps 0 shows the
        // help, while --help with an unknown option is a usage error because parse throws first.
        if (r.count("help")) {
            message = cli.help() + "\n" + kExitStatusHelp;
            return ParseResult::Help;
        }
        // No positional options are declared, so a stray word ends up in unmatched; the message
        // names just the first one.
        if (!r.unmatched().empty()) {
            message = "kickback: unexpected argument '" + r.unmatched().front() + "'\n" + cli.help();
            return ParseResult::UsageError;
        }
        o.headless = r.count("headless") > 0;
        if (r.count("data-dir")) o.dataDir = r["data-dir"].as<std::string>();
        if (r.count("data")) o.dataRoot = r["data"].as<std::string>();
        if (r.count("frames")) o.frames = r["frames"].as<int64_t>();
        if (r.count("seconds")) o.seconds = r["seconds"].as<double>();
        o.fps = r["fps"].as<double>();
        if (r.count("seed")) o.seed = r["seed"].as<uint64_t>();
        if (r.count("script")) o.script = r["script"].as<std::string>();
        o.checkData = r.count("check-data") > 0;
        if (r.count("rebuild-beams")) o.rebuildBeams = r["rebuild-beams"].as<std::string>();
        // cxxopts splits a vector value at commas, so --render-sound a,b arrives as two tags.
        if (r.count("render-sound")) o.renderSound = r["render-sound"].as<std::vector<std::string>>();
        o.wavDir = r["wav-dir"].as<std::string>();
        o.width = r["width"].as<int>();
        o.height = r["height"].as<int>();
        o.fullscreen = r.count("fullscreen") > 0;
        if (r.count("screenshot")) o.screenshot = r["screenshot"].as<std::string>();
        o.atFrame = r["at-frame"].as<int64_t>();
        o.autoplay = r.count("autoplay") > 0;
        if (r.count("until-level")) o.untilLevel = r["until-level"].as<int>();
        if (r.count("level")) o.level = r["level"].as<int>();
        if (r.count("analytics-endpoint")) o.analyticsEndpoint = r["analytics-endpoint"].as<std::string>();
        region = r["region"].as<std::string>();
        // A misspelt region also gives false here, but the region check further down returns
        // UsageError before the flag can be used.
        o.possiblyInEEA = region == kRegionEEA;
        o.adsFill = r["ads"].as<std::string>();
        if (r.count("scene")) o.scene = r["scene"].as<std::string>();
        o.logLevel = r["log-level"].as<std::string>();
        if (r.count("record-clip")) o.recordClip = r["record-clip"].as<std::string>();
        o.clipFrom = r["clip-from"].as<double>();
        o.clipSeconds = r["clip-seconds"].as<double>();
        if (r.count("balance-report")) o.balanceReport = r["balance-report"].as<std::string>();
        o.balanceSeeds = r["seeds"].as<int>();
        o.balanceJobs = r["jobs"].as<int>();
        // Kept as text until the last check parses it; without --levels, balanceLastLevel stays at
        // its default of -1, which stands for the whole report.
        if (r.count("levels")) levels = r["levels"].as<std::string>();
    } catch (const cxxopts::exceptions::exception& e) {
        message = std::string("kickback: ") + e.what() + "\n" + cli.help();
        return ParseResult::UsageError;
    }
    // Empty means no fault so far. The checks form one else-if chain, so the first that fails
    // fills it and the rest are skipped, and a later check may rely on an earlier one: the
    // --seconds test multiplies by an fps already known to be in range.
    std::string bad;
    // The checks run outside the try block, so the filesystem calls take an error_code instead of
    // throwing. A --data-dir that does not exist yet passes, while --data has to be an existing
    // directory.
    std::error_code ignored;
    // Written as !(fps > 0) so that NaN is refused too; 0.5 passes here and is caught by the range
    // test after it. The screenshot tests compare the run's length with the wanted frame:
    // --seconds 1 at 60 fps gives 60 frames, so --at-frame 60 is accepted and 61 refused. The ads
    // mode and the log level are parsed just to test them, as the options keep the text. The
    // --levels test also writes the two level numbers, and being last it does so only when the
    // other values have passed.
    if (!(o.fps > 0)) bad = "--fps must be positive";
    else if (o.fps < kMinFps || o.fps > kMaxFps)
        bad = "--fps must be between " + std::to_string(int(kMinFps)) + " and " + std::to_string(int(kMaxFps));
    else if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ignored) &&
             !std::filesystem::is_directory(o.dataDir, ignored))
        bad = "--data-dir " + o.dataDir + " is not a directory";
    else if (!o.dataRoot.empty() && !std::filesystem::is_directory(o.dataRoot, ignored))
        bad = "--data " + o.dataRoot + " is not a directory";
    else if (o.frames && *o.frames < 0) bad = "--frames must not be negative";
    else if (o.seconds && *o.seconds < 0) bad = "--seconds must not be negative";
    else if (o.width <= 0 || o.height <= 0) bad = "--width and --height must be positive";
    else if (o.atFrame < 1) bad = "--at-frame must be at least 1";
    else if (!o.screenshot.empty() && o.headless)
        bad = "--screenshot needs a window, and --headless has none; without a display, run it under xvfb-run "
              "(xvfb-run -a kickback --screenshot ...)";
    else if (!o.screenshot.empty() && o.frames && *o.frames < o.atFrame)
        bad = "--screenshot is taken at frame " + std::to_string(o.atFrame) + " (--at-frame), but --frames " +
              std::to_string(*o.frames) + " ends the run before it";
    else if (!o.screenshot.empty() && o.seconds && *o.seconds * o.fps < double(o.atFrame))
        bad = "--screenshot is taken at frame " + std::to_string(o.atFrame) + " (--at-frame), but --seconds ends "
              "the run before it";
    else if (o.untilLevel && *o.untilLevel < 0) bad = "--until-level must not be negative";
    else if (o.level && *o.level < 0) bad = "--level must not be negative";
    else if (!o.analyticsEndpoint.empty() && !engine::Analytics::IsUploadUrl(o.analyticsEndpoint))
        bad = "--analytics-endpoint must be an http:// or https:// URL";
    else if (region != kRegionEEA && region != kRegionOther) bad = "--region must be eea or other";
    else if (engine::AdsFill fill; !engine::AdsMediation::ParseFill(o.adsFill, fill)) bad = "--ads must be fill, none or fail";
    else if (engine::Log::Level level; !engine::Log::ParseLevel(o.logLevel, level))
        bad = "--log-level must be debug, info, warning or error";
    else if (!o.recordClip.empty() && (o.headless || (o.script.empty() && !o.autoplay) || o.dataDir.empty()))
        bad = "--record-clip needs a window, --script or --autoplay, and --data-dir";
    else if (!o.recordClip.empty() && (o.clipFrom < 0 || !(o.clipSeconds > 0) || o.clipSeconds > 60))
        bad = "--clip-from must not be negative and --clip-seconds must be in (0, 60]";
    else if (o.balanceSeeds < 1) bad = "--seeds must be at least 1";
    else if (o.balanceJobs < 1) bad = "--jobs must be at least 1";
    else if (!levels.empty() && !ParseLevelRange(levels, o.balanceFirstLevel, o.balanceLastLevel))
        bad = "--levels must be A-B with 0 <= A <= B, or one level";
    // The reason goes ahead of the long option list, in the same form as the parse errors above.
    if (!bad.empty()) {
        message = "kickback: " + bad + "\n" + cli.help();
        return ParseResult::UsageError;
    }
    return ParseResult::Run;
}

}  // namespace kickback
