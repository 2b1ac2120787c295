// CameraNoise: shakes its VirtualCamera's final pose with smooth noise. The profile says how
// much each axis moves at which frequencies; the gains scale it at run time (the game's shake
// sets both to 1 for a moment, then back to 0). With amplitudeGain 0 the camera is perfectly
// still. The same seed and the same frame times give the same shake.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct NoiseOctave {
    float frequency = 0;  // Hz
    float amplitude = 0;  // world units (position) or degrees (rotation)
};

struct NoiseProfile {
    static constexpr int kOctaves = 3;
    using Axis = std::array<NoiseOctave, kOctaves>;
    std::array<Axis, 3> position{};  // along the camera's right, up, forward
    std::array<Axis, 3> rotation{};  // pitch (about right), yaw (about up), roll (about forward)

    // A short, strong hand-held shake sized for a camera some 10 to 20 units from its target.
    static NoiseProfile Shake();
};

class CameraNoise : public Component {
public:
    static void RegisterType();
    float amplitudeGain = 1;  // 0: no shake
    float frequencyGain = 1;  // scales how fast the noise runs
    uint32_t seed = 1;
    NoiseProfile profile = NoiseProfile::Shake();

    // Runs the noise on by deltaTime × frequencyGain.
    void Advance(float deltaTime);
    // Adds the shake of the noise time reached to a camera pose.
    void Apply(Vec3& position, Quat& rotation) const;
    // Offsets at the current noise time, before amplitudeGain: camera-local position, degrees.
    void Sample(Vec3& position, Vec3& rotationDegrees) const;

private:
    double time_ = 0;
};

// Smooth noise in [-1, 1] of x, different for every seed, 0 at whole x.
float SmoothNoise(uint32_t seed, float x);

}  // namespace engine
