// One frame of headless play in the busiest shipped level (as bench_game_level plays it), with
// and without a burst of coins flying to the coin counter. Each seed is played twice: once as
// it is, once with a gain raised through the hub whenever the previous burst has landed, so a
// burst is in the air for the whole measurement. The gain itself is raised between frames; its
// coins' start, flight and arrivals fall in the measured frames. The frame right after a gain
// also carries the saved record's synced write to disk (the preference store's flush), which
// costs the same with the flock switched off: those frames are reported on their own row, so
// the flight's own cost is not hidden behind the save. Prints the median and 99th percentile of
// a whole frame and the heap allocations per frame of each. Figures only.
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/FlockManager.h"
#include "game/ui_kit/KUIActions.h"
#include "support/BusiestLevel.h"
#include "support/FrameTimes.h"
#include "support/SteadyFire.h"


namespace {

using namespace engine;

constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 4000;  // of each kind
constexpr int kMaxRuns = 200;
constexpr int kGain = 5;

struct Figures : bench::FrameTimes {
    int runs = 0, bursts = 0, burstSize = 0;
};

// One play of the level from its start with `seed`; false when it did not start.
// The frame right after a gain carries the saved record's write; it goes to `gains`.
bool PlayRun(const bench::BusiestLevel& level, uint64_t seed, bool withBurst, Figures& f, Figures& gains) {
    kbtest::HeadlessGame game;
    Log::SetListener(nullptr);
    Random::Seed(seed);
    if (!bench::StartPlaying(game, level)) return false;
    PlayerController::Instance->canDie = false;
    FlockManager* flock = FindFirst<FlockManager>();
    if (withBurst && !flock) return false;
    if (flock) f.burstSize = flock->BoidCount;
    bench::SteadyFire finger;
    int frame = 0;
    for (; frame < kWarmupFrames && bench::InPlay(); ++frame) {
        finger.Drive(frame);
        game.engine().RunFrame();
    }
    bool flying = false;
    while (bench::InPlay() && f.micros.size() < kMeasuredFrames) {
        bool gained = false;
        if (withBurst && (!flying || flock->destroyedBoids >= flock->BoidCount)) {
            KUI::KUIActions::AddCoinsAction.Raise(kGain);
            flying = true;
            gained = true;
            ++f.bursts;
        }
        finger.Drive(frame++);
        (gained ? gains : f).Measure(game.engine());
    }
    ++f.runs;
    return true;
}

void PrintRow(const char* name, const Figures& f) {
    std::printf("  %-16s median %7.1f us   p99 %7.1f us   allocations %.3f per frame (%zu frames with any)\n", name,
                f.Percentile(0.5), f.Percentile(0.99), f.AllocationsPerFrame(),
                f.framesWithAllocations);
}

}  // namespace

int main() {
    bench::BusiestLevel busiest = bench::FindBusiestLevel();
    if (!busiest.found) {
        std::fprintf(stderr, "coin_burst: no shipped level loaded\n");
        return 1;
    }
    Figures plain, burst, gains;
    for (uint64_t seed = 1;
         (plain.micros.size() < kMeasuredFrames || burst.micros.size() < kMeasuredFrames) && plain.runs < kMaxRuns;
         ++seed) {
        if (!PlayRun(busiest, seed, false, plain, gains) || !PlayRun(busiest, seed, true, burst, gains)) {
            std::fprintf(stderr, "coin_burst: a run of %s did not start\n", busiest.path.c_str());
            return 1;
        }
    }
    std::printf("coin_burst: %s, the game scene with its HUD and the coin counter, the player firing every 0.3 s\n",
                busiest.path.c_str());
    std::printf("  %zu frames without and %zu with a burst of %d coins in the air (%d bursts over %d runs)\n",
                plain.micros.size(), burst.micros.size(), burst.burstSize, burst.bursts, burst.runs);
    PrintRow("no burst", plain);
    PrintRow("burst flying", burst);
    PrintRow("gain + save", gains);
    return 0;
}
