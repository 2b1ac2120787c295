/*
 * Times engine frames by steady clock, reading the allocation counter around each, and picks
 * percentiles from a sorted copy.
 */
#include "support/FrameTimes.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/Engine.h"
#include "support/AllocationCount.h"

namespace bench {

void FrameTimes::Measure(engine::Engine& engine) {
    size_t before = Allocations();
    auto t0 = std::chrono::steady_clock::now();
    engine.RunFrame();
    auto t1 = std::chrono::steady_clock::now();
    allocations += Allocations() - before;
    framesWithAllocations += Allocations() != before;
    // Stored after both counter readings, so growth of this vector is not counted.
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
}

double FrameTimes::Percentile(double fraction) const {
    if (micros.empty()) return 0;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    // Of 4 times, 0.5 picks index 2; the min keeps 1.0 on the last.
    return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * fraction))];
}

}  // namespace bench
