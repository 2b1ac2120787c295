// Routes every allocation of the physics library through size-class free lists, so creating,
// parking and re-using objects after warm-up (manifolds, broadphase nodes, pair-cache entries)
// never reaches the heap. Installed once, before the first world is created, and never
// removed (blocks outlive worlds). Counters are exposed for benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class BulletAllocator {
public:
    static void Install();
    // Allocation calls made by the physics library since start.
    static uint64_t allocationCount();
    // Times the allocator itself had to go to the heap (new chunks, oversized blocks).
    static uint64_t heapRefillCount();
    // False in sanitizer builds, where every block goes to the heap so misuse stays visible.
    static bool pooling();
};

}  // namespace engine
