// One frame of headless play in the busiest level the game ships (see support/BusiestLevel.h),
// loaded by the game's own level loading into the real game scene with its HUD: enemies aiming
// and firing, animated bodies, the player firing straight up every 0.3 s through the pointer
// path, rounds in flight, kills, barrels going off. A level this busy is won in seconds (the
// enemies' own fire sets its barrels off), so it is played again from the start in a fresh game
// until enough frames are measured: each run's frames of play after its first second, up to the
// win. Prints the median and 99th percentile of a whole frame and the heap allocations per
// frame. Figures only: nothing here asserts a time.
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/ProjectileController.h"
#include "support/BusiestLevel.h"
#include "support/FrameTimes.h"
#include "support/SteadyFire.h"


namespace {

using namespace engine;

constexpr int kWarmupFrames = 60;  // of each run: its pools, caches and scratch buffers fill
constexpr int kMeasuredFrames = 6000;
constexpr int kMaxRuns = 200;
constexpr int kSampleEveryFrames = 60;

struct Figures : bench::FrameTimes {
    int runs = 0, kills = 0, rounds = 0, enemyRounds = 0, samples = 0;
};

int LiveEnemies() {
    int n = 0;
    for (EnemyController* e : FindAll<EnemyController>()) n += !e->dead;
    return n;
}

void SampleRounds(Figures& f) {
    ++f.samples;
    for (ProjectileController* p : FindAll<ProjectileController>()) {
        ++f.rounds;
        f.enemyRounds += p->IsEnemyBullet;
    }
}

// Plays the level from its start in a fresh game until it is won (or the figures are complete);
// false when it did not start.
bool PlayRun(const bench::BusiestLevel& level, Figures& f) {
    kbtest::HeadlessGame game;
    // No one keeps the game's log lines, as in a shipped headless run (keeping them allocates).
    Log::SetListener(nullptr);
    UISystem::Get().SetDrawListWanted(false);  // as the headless program: laid out, not drawn
    Random::Seed(uint64_t(f.runs) + 1);
    if (!bench::StartPlaying(game, level)) return false;
    PlayerController::Instance->canDie = false;  // enemy hits are absorbed and the run goes on
    bench::SteadyFire finger;
    int frame = 0;
    for (; frame < kWarmupFrames && bench::InPlay(); ++frame) {
        finger.Drive(frame);
        game.engine().RunFrame();
    }
    int enemies = LiveEnemies();
    while (bench::InPlay() && f.micros.size() < kMeasuredFrames) {
        finger.Drive(frame++);
        f.Measure(game.engine());
        if (f.micros.size() % kSampleEveryFrames == 0) SampleRounds(f);  // between frames: not measured
    }
    ++f.runs;
    f.kills += enemies - LiveEnemies();
    return true;
}

void Print(const bench::BusiestLevel& level, const Figures& f) {
    std::printf("game_level: %s (%s list, index %d): the most enemies of the shipped levels (%d; %d objects)\n",
                level.path.c_str(), level.challenge ? "challenge" : "normal", level.index, level.enemies,
                level.objects);
    std::printf(
        "  the game scene with its HUD, the player firing straight up every 0.3 s from its spawn;\n"
        "  %zu frames of play over %d runs of the level from its start (%.1f kills a run after its first "
        "second)\n",
        f.micros.size(), f.runs, double(f.kills) / f.runs);
    std::printf("  frame median   %8.1f us   (budget 250 us)\n", f.Percentile(0.5));
    std::printf("  frame p99      %8.1f us   (budget 500 us)\n", f.Percentile(0.99));
    std::printf("  allocations    %8.3f per frame (%zu in all, in %zu frames; budget 0)\n",
                f.AllocationsPerFrame(), f.allocations, f.framesWithAllocations);
    std::printf("  rounds in flight, sampled each second: %.1f on average (%.1f of them enemy shots)\n",
                double(f.rounds) / f.samples, double(f.enemyRounds) / f.samples);
}

}  // namespace

int main() {
    bench::BusiestLevel busiest = bench::FindBusiestLevel();
    if (!busiest.found) {
        std::fprintf(stderr, "game_level: no shipped level loaded\n");
        return 1;
    }
    Figures figures;
    while (figures.micros.size() < kMeasuredFrames && figures.runs < kMaxRuns)
        if (!PlayRun(busiest, figures)) {
            std::fprintf(stderr, "game_level: run %d of %s did not start\n", figures.runs + 1, busiest.path.c_str());
            return 1;
        }
    Print(busiest, figures);
    return 0;
}
