/*
 * Turns a seed and a running time into pose offsets by summing octaves of one-dimensional gradient
 * noise for each axis. Advance is what moves the time; Sample and Apply only read it, so repeated
 * calls between two advances give the same offsets. Sample returns them unscaled, while Apply
 * scales them by amplitudeGain and adds them in the camera's own axes.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/data/Reflect.h"

namespace engine {

namespace {

// Gradient noise in one dimension peaks at half the gradient's size; this brings it to [-1, 1].
constexpr float kNoiseNormalisation = 2.0f;
// Each axis and octave draws from its own stream of the seed.
constexpr uint32_t kStreamsPerAxis = 8;
// Position uses streams 0 to 18 (axis 2 × 8 + octave 2), so rotation starting here shares none of
// them.
constexpr uint32_t kRotationStreams = 64;

uint32_t Hash(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A gradient in [-1, 1] for lattice point i.
float Gradient(uint32_t seed, int32_t i) {
    uint32_t h = Hash(seed ^ Hash(uint32_t(i)));
    return float(h & 0xFFFFu) / float(0xFFFFu) * 2.0f - 1.0f;
}

// Runs from 0 to 1 with a flat slope at both ends, which lets neighbouring cells join without a
// kink.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

Vec3 SampleAxes(const std::array<NoiseProfile::Axis, 3>& axes, uint32_t seed, uint32_t firstStream, double time) {
    Vec3 out;
    for (int a = 0; a < 3; ++a) {
        float sum = 0;
        for (int o = 0; o < NoiseProfile::kOctaves; ++o) {
            const NoiseOctave& oct = axes[size_t(a)][size_t(o)];
            // The stream number comes from the octave's index, so skipping one leaves the noise of
            // the others unchanged.
            if (oct.amplitude == 0) continue;
            uint32_t stream = Hash(seed + firstStream + uint32_t(a) * kStreamsPerAxis + uint32_t(o));
            // Folding the time per octave keeps float precision over long sessions.
            float x = float(std::fmod(time * oct.frequency, 65536.0));
            sum += oct.amplitude * SmoothNoise(stream, x);
        }
        out[a] = sum;
    }
    return out;
}

}  // namespace

float SmoothNoise(uint32_t seed, float x) {
    float cell = std::floor(x);
    float f = x - cell;
    auto i = int32_t(cell);
    // Each gradient is a line through 0 at its own lattice point. Gradients 1 and -1 at f = 0.5
    // both give 0.5, which the normalisation brings to 1.
    float a = Gradient(seed, i) * f;
    float b = Gradient(seed, i + 1) * (f - 1);
    return Clamp(Lerp(a, b, Fade(f)) * kNoiseNormalisation, -1.0f, 1.0f);
}

// Pairs are frequency, then amplitude. position[2] stays zero, so the camera does not shake along
// its forward.
NoiseProfile NoiseProfile::Shake() {
    NoiseProfile p;
    p.position[0] = {{{2.5f, 0.12f}, {6.3f, 0.05f}, {13.0f, 0.02f}}};
    p.position[1] = {{{2.1f, 0.12f}, {5.7f, 0.05f}, {12.0f, 0.02f}}};
    p.rotation[0] = {{{1.9f, 0.4f}, {7.1f, 0.15f}, {}}};
    p.rotation[1] = {{{2.3f, 0.4f}, {6.7f, 0.15f}, {}}};
    p.rotation[2] = {{{3.1f, 0.6f}, {}, {}}};
    return p;
}

// A frequencyGain of 0 freezes the shake at its current offset; it takes amplitudeGain 0 to remove
// it.
void CameraNoise::Advance(float deltaTime) { time_ += double(deltaTime) * double(frequencyGain); }

void CameraNoise::Sample(Vec3& position, Vec3& rotationDegrees) const {
    position = SampleAxes(profile.position, seed, 0, time_);
    rotationDegrees = SampleAxes(profile.rotation, seed, kRotationStreams, time_);
}

void CameraNoise::Apply(Vec3& position, Quat& rotation) const {
    if (amplitudeGain == 0) return;
    Vec3 offset, angles;
    Sample(offset, angles);
    // Uses the rotation before it is shaken, so this must come ahead of the rotation update below.
    position += rotation * (offset * amplitudeGain);
    angles *= amplitudeGain;
    rotation = (rotation * Quat::Euler(angles)).Normalized();
}

void CameraNoise::RegisterType() {
    Reflect<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("seed", &CameraNoise::seed);
}

}  // namespace engine
