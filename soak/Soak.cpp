// The long run: the game scene under seeded random taps, drags and releases for a number of
// frames, then the bot playing through a number of levels. Resident memory is sampled along
// each and must stay flat: the mean of the last tenth of the samples within 5 % of the mean of
// the second tenth (the first tenth fills the caches). Built in the sanitizer build, where any
// fault ends the run with a report.
//     kickback_soak [--frames N] [--levels N] [--seed N] [--check-memory 0|1]
// (a count of 0 leaves that part out)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "tests/support/GameScene.h"

namespace {

constexpr double kFlatTolerance = 0.05;
constexpr int kSamplesPerTenth = 20;
constexpr float kWarmUpSeconds = 1.0f;
constexpr engine::Vec2 kHeadlessScreen{540, 960};  // a headless run's screen: the window's default size

struct Options {
    long frames = 100000;
    int levels = 200;
    unsigned seed = 1;
    bool checkMemory = true;  // off: the figures are printed but not judged (runs too short to warm up)
};

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Prints the tenths' means; true when the last is within the tolerance of the second.
bool Flat(const char* what, const std::vector<double>& samples) {
    if (samples.size() < 10) {
        std::printf("soak %s: only %zu memory samples, too few to judge\n", what, samples.size());
        return false;
    }
    std::vector<double> tenths(10, 0.0);
    for (size_t t = 0; t < 10; ++t) {
        size_t from = samples.size() * t / 10, to = samples.size() * (t + 1) / 10;
        for (size_t i = from; i < to; ++i) tenths[t] += samples[i];
        tenths[t] /= double(to - from);
    }
    std::printf("soak %s: resident MiB by tenth:", what);
    for (double m : tenths) std::printf(" %.1f", m);
    double growth = tenths[9] / tenths[1] - 1.0;
    bool flat = growth <= kFlatTolerance;
    std::printf("; last tenth %+.1f %% against the second: %s\n", growth * 100.0, flat ? "flat" : "GROWING");
    return flat;
}

// Random touches over the whole screen: taps, drags of a few to many frames, pauses.
bool Monkey(const Options& o) {
    kbtest::HeadlessGame game;
    engine::Random::Seed(o.seed);
    if (!kbtest::StartGameAt(game, 0)) {
        std::printf("soak monkey: the game scene did not start\n");
        return false;
    }
    std::mt19937 random(o.seed);
    engine::Vec2 screen = engine::Input::screenSize();
    auto point = [&] {
        return engine::Vec2{std::uniform_real_distribution<float>(0, screen.x)(random),
                            std::uniform_real_distribution<float>(0, screen.y)(random)};
    };
    std::vector<double> samples;
    long every = std::max(1L, o.frames / (10 * kSamplesPerTenth));
    long frame = 0;
    auto run = [&](int count) {
        for (int i = 0; i < count && frame < o.frames; ++i, ++frame) {
            game.Frames(1);
            if (frame % every == 0) samples.push_back(ResidentMiB());
        }
    };
    while (frame < o.frames) {
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0:  // tap
                game.Tap(point());
                run(1);
                break;
            case 1: {  // drag, then release where it ends
                game.Press(point());
                run(1);
                int steps = std::uniform_int_distribution<int>(1, 60)(random);
                engine::Vec2 at = point();
                for (int s = 0; s < steps; ++s) {
                    at = point();
                    game.Drag(at);
                    run(1);
                }
                game.Release(at);
                run(1);
                break;
            }
            default:  // let the game play on
                run(std::uniform_int_distribution<int>(1, 240)(random));
        }
    }
    std::printf("soak monkey: %ld frames, seed %u, %zu log errors\n", frame, o.seed, game.log().errors().size());
    return Flat("monkey", samples) || !o.checkMemory;
}

// The pause menu's first opening builds what it shows, a few MiB once; over a long campaign
// the bot first opens it late (to restart a level), which would read as growth. So the run
// opens it in the first level and restarts that level from it, as a person may.
bool WarmUpPauseMenu(kbtest::HeadlessGame& game) {
    game.Seconds(kWarmUpSeconds);
    for (const char* name : {"ButtonPause", "ButtonRestart"}) {
        engine::SceneObject* button = game.Find(name);
        if (!button) {
            std::printf("soak bot: no %s in the first level\n", name);
            return false;
        }
        game.Tap(kbtest::ScreenCenterOf(button));
        if (std::string_view(name) == "ButtonPause") game.Seconds(kWarmUpSeconds);
    }
    return true;
}

// The bot from the first level until it reaches `levels`; a sample per level attempt.
bool Bot(const Options& o) {
    kbtest::HeadlessGame game;
    engine::Random::Seed(o.seed);
    kbtest::StoreSavedLevel(0);
    if (!game.LoadScene("Game")) {
        std::printf("soak bot: the game scene did not load\n");
        return false;
    }
    // The bot comes in with the restart, which builds the level again for it.
    if (!WarmUpPauseMenu(game)) return false;
    auto owned = std::make_unique<AutoplayBot>([](const std::string&) {});
    AutoplayBot* bot = owned.get();
    game.engine().System<engine::InputSystem>().AddSource(std::move(owned));
    std::vector<double> samples;
    size_t attempts = 0;
    long frames = 0, lastAttemptAt = 0;
    // Ten minutes of game time without an attempt ending: the bot is stuck, and that is a fault.
    const long stuckFrames = 60 * 600;
    while (LevelManager::Instance()->Current() < o.levels && frames - lastAttemptAt < stuckFrames) {
        game.Frames(60);
        frames += 60;
        if (bot->results().size() > attempts) {
            attempts = bot->results().size();
            lastAttemptAt = frames;
            samples.push_back(ResidentMiB());
        }
    }
    int reached = LevelManager::Instance()->Current();
    std::printf("soak bot: level %d reached after %zu attempts, %ld frames\n", reached, attempts, frames);
    if (reached < o.levels) {
        GameManager* manager = GameManager::InstanceOrNull();
        std::printf("soak bot: STUCK at level %d: no attempt ended in the last %ld frames (game status %d)\n", reached,
                    stuckFrames, manager ? int(manager->status) : -1);
        return false;
    }
    return Flat("bot", samples) || !o.checkMemory;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        long value = std::strtol(argv[i + 1], nullptr, 10);
        if (value < 0) return false;
        if (name == "--check-memory") o.checkMemory = value != 0;
        else if (name == "--frames") o.frames = value;
        else if (name == "--levels") o.levels = int(value);
        else if (name == "--seed") o.seed = unsigned(value);
        else return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: kickback_soak [--frames N] [--levels N] [--seed N] [--check-memory 0|1]\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    engine::Input::SetScreenSize(kHeadlessScreen);
    // A count of 0 leaves that part out.
    bool monkey = o.frames == 0 || Monkey(o);
    bool bot = o.levels == 0 || Bot(o);
    return monkey && bot ? 0 : 1;
}
