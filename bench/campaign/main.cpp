// The headless campaign: the real game played by the autoplay bot from the loader to the start
// of level 30 (seed 3, as `kickback --headless --autoplay --until-level 30 --seed 3` does), on
// the virtual clock. Prints the game time played over the wall time taken (the speed-up over
// real time), the resident memory as each level ends (and its peak so far), the bot's share of
// a frame, the split of the frame between the physics step, the bot and the rest of the game,
// the time to the end of the first frame, and the heap allocations per frame once level 1 is
// over. The wall time counts waits for a busy machine's cores; the CPU time does not. Figures
// only: nothing here asserts a time.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsStepHook.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/UntilLevel.h"
#include "support/AllocationCount.h"
#include "tests/support/GameFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUntilLevel = 30;
constexpr uint64_t kSeed = 3;
constexpr double kCapSeconds = 3600;  // game time, as the program's own cap for an endless autoplay

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// kB of resident memory now ("VmRSS") or at its peak ("VmHWM").
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field) + 1);
    return -1;
}

// The bot, timed: its share of each frame is the time it spends looking at the world.
class TimedBot final : public engine::InputSource {
public:
    explicit TimedBot(AutoplayBot::LineSink sink) : bot_(std::move(sink)) {}
    void Poll(uint64_t frame) override {
        size_t before = bench::Allocations();
        auto t0 = Clock::now();
        bot_.Poll(frame);
        spent += Clock::now() - t0;
        allocations += bench::Allocations() - before;
    }
    Clock::duration spent{};
    size_t allocations = 0;

private:
    AutoplayBot bot_;
};

// The physics step, timed from just before the simulation advances to just after (the first
// hook registered, so the ragdolls' drive before the step is counted in it).
class TimedStep final : public engine::PhysicsStepHook {
public:
    void BeforePhysicsStep(float) override { began_ = Clock::now(); }
    void AfterPhysicsStep() override { spent += Clock::now() - began_; }
    Clock::duration spent{};

private:
    Clock::time_point began_;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct LevelEnd {
    std::string line;
    long rssKb, peakKb;
};

}  // namespace

int main() {
    auto start = Clock::now();
    kbtest::HeadlessGame game;
    engine::Log::SetListener(nullptr);  // a shipped headless run keeps no log lines
    engine::Random::Seed(kSeed);
    engine::AudioSystem::Init(/*headless=*/true);
    engine::UISystem::Get().SetDrawListWanted(false);  // as the headless program: nothing is drawn
    std::vector<LevelEnd> ends;
    bool pastLevel1 = false;
    auto bot = std::make_unique<TimedBot>([&](const std::string& line) {
        ends.push_back({line, StatusKb("VmRSS:"), StatusKb("VmHWM:")});
        if (line.rfind("level 1: won", 0) == 0) pastLevel1 = true;
    });
    TimedBot* timed = bot.get();
    game.engine().System<engine::InputSystem>().AddSource(std::move(bot));
    UntilLevel until(kUntilLevel);
    engine::Engine& e = game.engine();
    TimedStep step;
    engine::PhysicsWorld::Get().AddStepHook(&step);
    e.LoadScene(0);
    e.ApplyPendingSceneLoad();
    e.RunFrame();
    double firstFrameMs = Seconds(Clock::now() - start) * 1e3;

    auto playStart = Clock::now();
    double cpuStart = CpuSeconds();
    Clock::duration botBefore = timed->spent, stepBefore = step.spent;
    size_t allocations = 0, botAllocations = 0;
    long framesAfterLevel1 = 0, framesWithAllocations = 0;
    while (!until.reached() && !e.quitRequested() && engine::Time::timeAsDouble() < kCapSeconds) {
        size_t before = bench::Allocations(), botBefore = timed->allocations;
        e.RunFrame();
        if (!pastLevel1) continue;
        ++framesAfterLevel1;
        allocations += bench::Allocations() - before;
        botAllocations += timed->allocations - botBefore;
        framesWithAllocations += bench::Allocations() != before;
    }
    double wall = Seconds(Clock::now() - playStart);
    double cpu = CpuSeconds() - cpuStart;
    double played = engine::Time::timeAsDouble();
    uint64_t frames = engine::Time::frameCount();
    double botSeconds = Seconds(timed->spent - botBefore), stepSeconds = Seconds(step.spent - stepBefore);
    engine::PhysicsWorld::Get().RemoveStepHook(&step);
    auto perFrameUs = [&](double seconds) { return seconds / double(frames) * 1e6; };
    auto share = [&](double seconds) { return 100 * seconds / wall; };

    std::printf("campaign: the loader to the start of level %d, seed %llu, headless on the virtual clock\n",
                kUntilLevel, static_cast<unsigned long long>(kSeed));
    if (!until.reached()) std::printf("  (level %d was not reached within %.0f s of game time)\n", kUntilLevel, kCapSeconds);
    std::printf("  %-40s %8s %8s\n", "attempt", "RSS MB", "peak MB");
    for (const LevelEnd& l : ends)
        std::printf("  %-40s %8.1f %8.1f\n", l.line.c_str(), double(l.rssKb) / 1024, double(l.peakKb) / 1024);
    std::printf("  game time      %8.1f s in %llu frames\n", played, static_cast<unsigned long long>(frames));
    std::printf("  wall time      %8.2f s\n", wall);
    std::printf("  CPU time       %8.2f s\n", cpu);
    std::printf("  speed-up       %8.1f x real time   (budget 1000 x; %.1f x over the CPU time)\n", played / wall,
                played / cpu);
    std::printf("  frame mean     %8.1f us, of which the bot %.1f us (%.0f %%)\n", perFrameUs(wall),
                perFrameUs(botSeconds), share(botSeconds));
    std::printf("  frame split    physics step %.1f us (%.0f %%), bot %.1f us (%.0f %%), rest of the game %.1f us (%.0f %%)\n",
                perFrameUs(stepSeconds), share(stepSeconds), perFrameUs(botSeconds), share(botSeconds),
                perFrameUs(wall - stepSeconds - botSeconds), share(wall - stepSeconds - botSeconds));
    std::printf("  peak RSS       %8.1f MB   (budget 64 MB)\n", double(StatusKb("VmHWM:")) / 1024);
    std::printf("  first frame    %8.1f ms after main()   (budget 10 ms)\n", firstFrameMs);
    auto perFrame = [&](size_t n) { return framesAfterLevel1 ? double(n) / double(framesAfterLevel1) : 0.0; };
    std::printf("  allocations    %8.3f per frame after level 1 (%zu in %ld frames, in %ld of them; budget 0),"
                " of which the bot %.3f\n",
                perFrame(allocations), allocations, framesAfterLevel1, framesWithAllocations, perFrame(botAllocations));
    return 0;
}
