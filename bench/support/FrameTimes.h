// Whole-frame times of a benchmark and the heap allocations made in those frames.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Engine;
}

namespace bench {

struct FrameTimes {
    std::vector<double> micros;  // one a measured frame
    size_t allocations = 0, framesWithAllocations = 0;

    // Runs one frame of `engine` and adds its time and allocations.
    void Measure(engine::Engine& engine);
    // The frame time at that fraction of the sorted times (0.5 the median).
    double Percentile(double fraction) const;
    double AllocationsPerFrame() const { return micros.empty() ? 0 : double(allocations) / double(micros.size()); }
};

}  // namespace bench
