/*
 * Plays levels with the bot, several seeded tries each, and writes the outcome as a Markdown
 * report with an SVG chart. Run takes the list from Tries, hands it to Play and passes the results
 * to Write. Play forks a child process per try, because PlayOne changes process-wide state such as
 * the preferences, the random seed and the input; the child sends its result back through a pipe
 * as a line of text. The parent builds an engine of its own only in Write, after the children have
 * ended.
 */
#include "app/lib/BalanceReportRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "app/lib/AppOptions.h"
#include "app/lib/GameDataLocation.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/balance/BalanceReport.h"
#include "game/balance/DeathCauseWatch.h"
#include "game/balance/EconomyPace.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/GameData.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace kickback {
namespace {

constexpr double kFramesPerSecond = 60;
constexpr const char* kSaveKey = "0.9";  // the game scene's SaveManager stores its record under it
constexpr const char* kCrashed = "crash";
constexpr const char* kNormalList = "assets/levels/Levels.json";
constexpr const char* kChallengeList = "assets/levels/ChallengeLevels.json";

int ListLength(const std::filesystem::path& dataRoot, const char* listFile) {
    std::ifstream in(dataRoot / listFile);
    // The parse is told not to throw, so a missing or broken list gives a value that is not an
    // object and counts as 0 levels.
    engine::Json list = engine::Json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("levelTemplates") || !list["levelTemplates"].is_array()) return 0;
    return int(list["levelTemplates"].size());
}

// A run travels from the child as one line: finished won shots seconds magazine cause.
std::string Encode(const LevelRun& r) {
    // A win with 7 shots in 12.5 seconds and a magazine of 6 becomes "1 1 7 12.500 6 -". The dash
    // stands for an empty cause, which would otherwise leave Decode one field short. A cause has
    // to be a single word, since Decode reads it only up to the next blank.
    char text[128];
    std::snprintf(text, sizeof text, "%d %d %d %.3f %d %s\n", r.finished, r.won, r.shots, r.seconds, r.magazine,
                  r.cause.empty() ? "-" : r.cause.c_str());
    return text;
}

bool Decode(const std::string& line, LevelRun& r) {
    std::istringstream in(line);
    int finished = 0, won = 0;
    std::string cause;
    // An empty line, from a child that died before writing, fails at the first field. A line cut
    // short can leave r partly changed.
    if (!(in >> finished >> won >> r.shots >> r.seconds >> r.magazine >> cause)) return false;
    r.finished = finished != 0;
    r.won = won != 0;
    r.cause = cause == "-" ? "" : cause;
    return true;
}

std::filesystem::path ScratchSaveDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kickback-balance-XXXXXX").string();
    // mkdtemp fills in the X's in the string itself and creates the directory, so tries running at
    // once get separate saves; an empty path tells the caller that it failed.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void QuietOutput() {
    int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[256];
    // The end of file comes only when the last write end is closed, so the parent must have closed
    // its own copy or this would wait forever.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    return out;
}

}  // namespace

std::vector<BalanceReportRun::Try> BalanceReportRun::Tries(const std::filesystem::path& dataRoot, int seeds, int first,
                                                          int last) {
    std::vector<Try> tries;
    int normal = ListLength(dataRoot, kNormalList);
    // A negative last means the full report, challenges included. With 20 normal levels, --levels
    // 18-30 is cut to 18-19, so 10 seeds give 20 tries; a range that starts past the list gives
    // none.
    bool whole = last < 0;
    int from = whole ? 0 : std::max(0, first), to = whole ? normal - 1 : std::min(last, normal - 1);
    for (int level = from; level <= to; ++level)
        for (int s = 1; s <= seeds; ++s) tries.push_back({false, level, uint64_t(s)});
    if (whole)
        for (int c = 0; c < ListLength(dataRoot, kChallengeList); ++c)
            for (int s = 1; s <= seeds; ++s) tries.push_back({true, c, uint64_t(s)});
    return tries;
}

LevelRun BalanceReportRun::PlayOne(const std::filesystem::path& dataRoot, const Try& t) {
    LevelRun run;
    run.challenge = t.challenge;
    run.level = t.level;
    run.seed = t.seed;
    std::filesystem::path saves = ScratchSaveDir();
    if (saves.empty()) return run;
    // The directory has to be set before Load, so that the store is read from the empty scratch
    // directory and not from the player's saves.
    engine::DataDir::Set(saves);
    engine::Prefs::Load();
    engine::Input::Reset();
    KUI::KUITemplateManager::UIdisable = false;
    Korvel::VideoTutorial::VideoTutorialManager::isActive = false;
    // Seeded before the record, the engine and the scene are made, so random draws during their
    // set-up also follow from the try's seed.
    engine::Random::Seed(t.seed);
    GameData record;
    record.Initialize();
    // For the first challenge, level 0, the stored index is -1.
    if (t.challenge)
        record.LastChallengeIndex = t.level - 1;  // the next challenge played is the one after it
    else
        record.LastUnlockedLevel = t.level;
    engine::Prefs::SetString(kSaveKey, record.ToJson().dump());
    {
        // The inner block destroys the engine before the scratch directory is deleted below.
        engine::Engine e;
        e.SetClock(std::make_unique<engine::VirtualClock>(kFramesPerSecond));
        engine::RegisterEngineDataTypes();
        RegisterGameTypes();
        engine::AudioSystem::Init(/*headless=*/true);
        if (engine::InitData(dataRoot) && e.LoadScene("Game")) {
            // LoadScene leaves the load pending; applying it now lets the GameManager be found and
            // challenge mode be set before the first frame.
            e.ApplyPendingSceneLoad();
            auto owned = std::make_unique<AutoplayBot>([](const std::string&) {});
            // Ownership moves to the input system on the next line, so this pointer is only for
            // reading results while e is alive.
            AutoplayBot* bot = owned.get();
            e.System<engine::InputSystem>().AddSource(std::move(owned));
            GameManager* manager = engine::FindFirst<GameManager>();
            if (t.challenge && manager && manager->challengeMode) manager->challengeMode->SetValue(true);
            DeathCauseWatch death;
            // Bounded by frames too: slow motion stretches game time over more frames.
            const int maxFrames = int(kTrySeconds * kFramesPerSecond);
            const double until = engine::Time::timeAsDouble() + kTrySeconds;
            // Stops at the bot's first result, which makes this a first try, or at whichever limit
            // comes first. With game time at half speed, the frame limit ends the loop after half
            // of kTrySeconds.
            for (int i = 0; i < maxFrames && bot->results().empty() && engine::Time::timeAsDouble() < until; ++i)
                e.RunFrame();
            if (!bot->results().empty()) {
                const AutoplayBot::Result& r = bot->results().front();
                run.finished = true;
                run.won = r.won;
                run.shots = r.shots;
                run.seconds = r.seconds;
                run.cause = r.won ? "" : death.cause();
            }
            if (GunsManager* guns = GunsManager::InstanceOrNull(); guns && guns->Current())
                run.magazine = guns->Current()->MaxBullets;
        }
        engine::AudioSystem::Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return run;
}

std::vector<LevelRun> BalanceReportRun::Play(const std::filesystem::path& dataRoot, const std::vector<Try>& tries,
                                             int jobs) {
    // Sized up front so that a child's result goes into the slot of its try: the runs keep the
    // order of tries, whichever child ends first.
    std::vector<LevelRun> runs(tries.size());
    struct Child {
        size_t index;
        int fd;
    };
    std::map<pid_t, Child> running;
    size_t next = 0;
    std::fflush(nullptr);  // a child must not write the parent's buffered output again
    while (next < tries.size() || !running.empty()) {
        while (next < tries.size() && int(running.size()) < std::max(1, jobs)) {
            const Try& t = tries[next];
            // Filled in by the parent because the child's line does not carry them, and a crashed
            // try still has to be identified.
            runs[next].challenge = t.challenge;
            runs[next].level = t.level;
            runs[next].seed = t.seed;
            int fds[2];
            // next has not moved yet, so this try is attempted again once a running child has
            // ended.
            if (pipe(fds) != 0) break;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                QuietOutput();
                std::string line = Encode(PlayOne(dataRoot, t));
                // The line is under 128 bytes and fits the pipe's buffer, so the child can write
                // and exit without a reader; the parent reads only after the child has ended.
                ssize_t written = write(fds[1], line.data(), line.size());
                // _exit skips the exit handlers and static destructors that the child inherited
                // from the parent.
                _exit(written == ssize_t(line.size()) ? 0 : 1);
            }
            // Closed before the next fork, so that later children do not inherit this write end
            // and hold back the end of file that ReadAll waits for.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                break;
            }
            running[pid] = {next++, fds[0]};
        }
        if (running.empty()) break;  // nothing could be started
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        auto child = running.find(done);
        if (child == running.end()) continue;
        LevelRun& run = runs[child->second.index];
        std::string line = ReadAll(child->second.fd);
        close(child->second.fd);
        // The exit status is not consulted: an unreadable line is what marks a crash. finished is
        // set so that the crash is not taken for a try that ran out of time.
        if (!Decode(line, run)) {
            run.finished = true;
            run.cause = kCrashed;
        }
        std::printf("balance: %s %d seed %llu: %s\n", run.challenge ? "challenge" : "level", run.level,
                    (unsigned long long)run.seed,
                    !run.finished ? "no result" : run.won ? "won" : ("lost (" + run.cause + ")").c_str());
        std::fflush(stdout);
        running.erase(child);
    }
    return runs;
}

bool BalanceReportRun::Write(const std::filesystem::path& dataRoot, const std::vector<LevelRun>& runs,
                             const std::filesystem::path& file) {
    engine::Engine e;
    engine::RegisterEngineDataTypes();
    RegisterGameTypes();
    if (!engine::InitData(dataRoot)) return false;
    auto* settings = engine::AssetDatabase::Load<Settings>("assets/tuning/Settings");
    auto* guns = engine::AssetDatabase::Load<GunSet>("assets/guns/GunSet");
    if (!settings || !guns) {
        std::fprintf(stderr, "kickback: --balance-report: the tuning asset or the gun catalogue did not load\n");
        return false;
    }
    BalanceReport report(runs, settings->WorldUnlockLevelCardinality);
    // Rate is divided by 100, so 45 is passed on as 0.45. After a --levels run the map stays
    // empty, as no challenges were played.
    std::map<int, double> challengeRates;
    for (const BalanceReport::LevelStats& s : report.levels())
        if (s.challenge) challengeRates[s.level] = s.Rate() / 100;
    EconomyPace pace(*settings, *guns, ListLength(dataRoot, kNormalList), challengeRates);

    std::error_code made;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), made);
    // reports/balance.md gives reports/balance.svg. The Markdown receives just the chart's file
    // name, so the two files can be moved together.
    std::filesystem::path chart = file;
    chart.replace_extension(".svg");
    std::string md = "# Balance\n\nWritten by `kickback --balance-report`.\n\n## Difficulty curve\n\n" +
                     report.Markdown(chart.filename().string()) + "\n## Economy pace\n\n" + pace.Markdown();
    std::ofstream out(file, std::ios::binary);
    out << md;
    std::ofstream svg(chart, std::ios::binary);
    svg << report.Svg();
    // A file that did not open and a disk that filled up both show as a failed stream here;
    // without the flush, buffered text could be lost later unnoticed.
    if (!out.flush() || !svg.flush()) {
        std::fprintf(stderr, "kickback: --balance-report: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

int BalanceReportRun::Run(const AppOptions& o) {
    std::filesystem::path dataRoot = o.dataRoot.empty() ? GameDataLocation::Find() : std::filesystem::path(o.dataRoot);
    if (dataRoot.empty()) {
        std::fprintf(stderr, "kickback: the game's data is not next to the program; name it with --data DIR\n");
        return kExitDataError;
    }
    std::vector<Try> tries = Tries(dataRoot, o.balanceSeeds, o.balanceFirstLevel, o.balanceLastLevel);
    std::vector<LevelRun> runs = Play(dataRoot, tries, o.balanceJobs);
    // The status depends on the report being written; lost or crashed tries do not change it.
    return Write(dataRoot, runs, o.balanceReport) ? kExitOk : kExitDataError;
}

}  // namespace kickback
