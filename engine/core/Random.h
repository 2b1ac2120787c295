// The one seedable generator all game code draws from, so a run with the same seed and the
// same input is identical. Seeded from --seed, else from the clock at start-up.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t seed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
