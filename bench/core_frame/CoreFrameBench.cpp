// Costs of the engine core's frame: each case builds a headless engine (default virtual
// clock), warms it up, then times Engine::RunFrame() one frame at a time and counts the
// heap allocations made during the timed frames. Prints Google Benchmark's table, then one
// "name: value" line per figure: the median time per frame and allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core_frame/CountingAllocator.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kComponents = 2000;
constexpr int kSlotHandlers = 8;
constexpr int kRaisesPerFrame = 1000;
constexpr int kRoutines = 1000;
constexpr int kTweens = 1000;
constexpr int kWarmUpFrames = 240;  // long enough for pools and lists to reach their steady size

struct Figures {
    double medianMicros = 0;
    double allocationsPerFrame = 0;
};
// Google Benchmark may run a case several times while it settles on an iteration count; each run
// overwrites the entry, so the final one stays. The map also sorts the table by name.
std::map<std::string, Figures> gFigures;  // the last run of each case, for the final table

// ---------------------------------------------------------------- components of the cases

struct Counter : Component {
    uint64_t count = 0;
    void OnUpdate() override { ++count; }
};

// Has no OnUpdate, so its case shows what components cost a frame merely by existing, next to
// Counter, which does almost nothing per call.
struct Idle : Component {
    uint64_t count = 0;
};

struct SlotListener : Component {
    uint64_t sum = 0;
    void OnValue(int v) { sum += uint64_t(v); }
};

struct SlotRaiser : Component {
    Slot<int> slot;
    void OnUpdate() override {
        for (int i = 0; i < kRaisesPerFrame; ++i) slot.Raise(i);
    }
};

struct RoutineOwner : Component {
    uint64_t resumes = 0;
    Routine EveryFrame() {
        for (;;) {
            ++resumes;
            co_await NextFrame();
        }
    }
    // Each frame awaits a child routine that waits a frame and ends, so a resume also
    // enters and leaves a child.
    Routine OneFrame() {
        ++resumes;
        co_await NextFrame();
    }
    Routine EveryFrameInChild() {
        for (;;) co_await OneFrame();
    }
};

struct TweenHost : Component {
    // Running tweens hold pointers to these elements, so the vector must have its final size
    // before the first tween starts and must not grow later.
    std::vector<float> values;
};

// Makes short tweens and sequences every frame, so the pool is used and refilled.
struct TweenChurn : Component {
    static constexpr int kTweensPerFrame = 16;
    static constexpr int kSequencesPerFrame = 2;
    static constexpr float kLife = 0.25f;
    // One float for each plain tween, then two for each sequence: sequence 1 uses elements 18 and
    // 19. New tweens start on the same floats while older ones still run, so the values themselves
    // mean nothing.
    float values[kTweensPerFrame + 2 * kSequencesPerFrame] = {};
    uint64_t callbacks = 0;
    void OnUpdate() override {
        for (int i = 0; i < kTweensPerFrame; ++i) Tweens::FloatTo(&values[i], float(i), kLife).SetTarget(this);
        for (int i = 0; i < kSequencesPerFrame; ++i) {
            float* v = &values[kTweensPerFrame + 2 * i];
            Tweens::Sequence()
                .Append(Tweens::FloatTo(v, 1, kLife / 2))
                .Join(Tweens::FloatTo(v + 1, 1, kLife / 2).SetEase(Ease::OutBack))
                .AppendCallback([this] { ++callbacks; })
                .SetTarget(this);
        }
    }
};

// ---------------------------------------------------------------- the timing loop

template <class Setup>
void RunCase(benchmark::State& state, const char* name, Setup setup) {
    // Each run gets a fresh engine, so no objects carry over from another case.
    Engine engine;
    setup(engine);
    engine.RunFrames(kWarmUpFrames);
    std::vector<double> micros;
    // Keeps push_back from allocating during the timed frames; the starting count is read after
    // this for the same reason.
    micros.reserve(size_t(state.max_iterations));
    uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // Read before anything else here can allocate, such as the map entry or the counters.
    uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    std::sort(micros.begin(), micros.end());
    Figures f;
    // For an even number of frames this takes the upper of the two middle values. A run without
    // iterations reports zeros instead of dividing by zero.
    f.medianMicros = micros.empty() ? 0 : micros[micros.size() / 2];
    f.allocationsPerFrame = micros.empty() ? 0 : double(allocations) / double(micros.size());
    gFigures[name] = f;
    state.counters["median_us"] = f.medianMicros;
    state.counters["allocs_per_frame"] = f.allocationsPerFrame;
}

void EmptyFrame(benchmark::State& state) {
    // The baseline that PrintTable subtracts from the slot case.
    RunCase(state, "empty_frame", [](Engine&) {});
}

void UpdateComponents(benchmark::State& state) {
    RunCase(state, "update_2000_components", [](Engine& e) {
        for (int i = 0; i < kComponents; ++i) e.CreateObject("counter")->AddComponent<Counter>();
    });
}

void IdleComponents(benchmark::State& state) {
    RunCase(state, "idle_2000_components", [](Engine& e) {
        for (int i = 0; i < kComponents; ++i) e.CreateObject("idle")->AddComponent<Idle>();
    });
}

void RaiseSlot(benchmark::State& state) {
    RunCase(state, "slot_8_handlers_x1000", [](Engine& e) {
        // With eight handlers and 1000 raises, a frame makes 8000 handler calls.
        SlotRaiser* raiser = e.CreateObject("raiser")->AddComponent<SlotRaiser>();
        // Half bound to components (skipped once destroyed), half plain functions.
        for (int i = 0; i < kSlotHandlers / 2; ++i) {
            SlotListener* l = e.CreateObject("listener")->AddComponent<SlotListener>();
            raiser->slot.Add(l, &SlotListener::OnValue);
        }
        // Static, so the lambda can reach it without a capture and it outlives the setup call.
        static uint64_t sink = 0;
        for (int i = 0; i < kSlotHandlers / 2; ++i) raiser->slot.Add([](int v) { sink += uint64_t(v); });
    });
}

void ResumeRoutines(benchmark::State& state) {
    RunCase(state, "routines_1000_next_frame", [](Engine& e) {
        RoutineOwner* owner = e.CreateObject("routines")->AddComponent<RoutineOwner>();
        // All 1000 routines belong to one component, so the case measures resuming them rather
        // than walking many objects.
        for (int i = 0; i < kRoutines; ++i) owner->StartRoutine(owner->EveryFrame());
    });
}

void ResumeNestedRoutines(benchmark::State& state) {
    RunCase(state, "routines_1000_child_per_frame", [](Engine& e) {
        RoutineOwner* owner = e.CreateObject("routines")->AddComponent<RoutineOwner>();
        for (int i = 0; i < kRoutines; ++i) owner->StartRoutine(owner->EveryFrameInChild());
    });
}

void RunTweens(benchmark::State& state) {
    RunCase(state, "tweens_1000_running", [](Engine& e) {
        // 600 floats, 200 local moves and 200 scales, all endless so they keep running.
        constexpr int kFloats = kTweens * 6 / 10, kMoves = kTweens * 2 / 10;
        TweenHost* host = e.CreateObject("host")->AddComponent<TweenHost>();
        host->values.resize(kFloats);
        // The durations run from 0.5 to 1.099 s in steps of 1 ms, which spreads the loop turns
        // over different frames.
        for (int i = 0; i < kFloats; ++i)
            Tweens::FloatTo(&host->values[size_t(i)], 1, 0.5f + 0.001f * float(i))
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(host);
        // Each of the 200 objects carries a move and a scale, which with the 600 floats makes
        // 1000. The two differ in loop type, easing and clock, so several paths through the tween
        // code are used.
        for (int i = 0; i < kMoves; ++i) {
            Transform& t = e.CreateObject("moving")->transform();
            Tweens::LocalMoveTo(t, {1, 2, 3}, 0.75f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
            Tweens::ScaleTo(t, 1.25f, 0.3f).SetLoops(-1, LoopType::Restart).SetUpdate(TweenUpdate::Real);
        }
    });
}

void ChurnTweens(benchmark::State& state) {
    RunCase(state, "tween_churn_20_per_frame", [](Engine& e) { e.CreateObject("churn")->AddComponent<TweenChurn>(); });
}

BENCHMARK(EmptyFrame);
BENCHMARK(UpdateComponents);
BENCHMARK(IdleComponents);
BENCHMARK(RaiseSlot);
BENCHMARK(ResumeRoutines);
BENCHMARK(ResumeNestedRoutines);
BENCHMARK(RunTweens);
BENCHMARK(ChurnTweens);

void PrintTable() {
    std::printf("\n== core frame: median time per frame (us) and heap allocations per steady frame\n");
    for (const auto& [name, f] : gFigures) {
        std::printf("%s.median_us: %.3f\n", name.c_str(), f.medianMicros);
        std::printf("%s.allocs_per_frame: %.3f\n", name.c_str(), f.allocationsPerFrame);
    }
    // Either case can be absent when a filter on the command line leaves it out; the derived
    // figure is then not printed. A difference of 25 us over 1000 raises gives 25 ns per raise,
    // which includes calling all eight handlers.
    auto slot = gFigures.find("slot_8_handlers_x1000");
    auto empty = gFigures.find("empty_frame");
    if (slot != gFigures.end() && empty != gFigures.end())
        std::printf("slot_8_handlers.ns_per_raise: %.1f\n",
                    (slot->second.medianMicros - empty->second.medianMicros) * 1000.0 / kRaisesPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
    {
        // The counts mean nothing unless this program's operator new is the one in use.
        uint64_t before = bench::AllocationCount();
        std::vector<int> probe(16);
        // The compiler may remove an allocation whose result is unused, which would make this
        // check fail for the wrong reason.
        benchmark::DoNotOptimize(probe.data());
        if (bench::AllocationCount() == before) {
            std::fprintf(stderr, "bench_core_frame: the allocation counter is not in use\n");
            return 1;
        }
    }
    // Initialize takes out the flags it knows, so what is left in argv is an error. The table
    // comes last because the cases fill gFigures as they run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
