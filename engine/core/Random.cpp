/*
 * Provides one program-wide random sequence: seeding fills the shared state, and each draw
 * advances it, so the same seed and order of calls repeat the same values.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and of good quality.
struct Generator {
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    uint32_t s[4] = {1, 2, 3, 4};
};

Generator& Gen() {
    static Generator g;
    return g;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct AutoSeed {
    // Runs during static initialisation, giving a repeatable sequence until Seed is called again.
    AutoSeed() { Random::Seed(0x5EED); }
} autoSeed;

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator& g = Gen();
    g.seed = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g.s[0] = uint32_t(a);
    g.s[1] = uint32_t(a >> 32);
    g.s[2] = uint32_t(b);
    // The forced bit keeps the state from being all zero, from which the generator would produce
    // zeros forever.
    g.s[3] = uint32_t(b >> 32) | 1u;
}

uint64_t Random::seed() { return Gen().seed; }

uint32_t Random::NextUInt() {
    uint32_t* s = Gen().s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Scales 32 random bits to the span without a modulo: 0x80000000 with span 10 gives 5. The
    // result stays below maxExclusive.
    return int(int64_t(minInclusive) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

// 24 bits fit a float exactly, and this divisor makes both 0 and 1 reachable.
float Random::value() { return float(NextUInt() >> 8) / float((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
