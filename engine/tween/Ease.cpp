/*
 * Computes eased progress with stateless functions of t. The Out forms are the In forms turned by
 * half a turn, 1 - In(1 - t), written out directly. The InOut forms squeeze an In shape into the
 * first half and an Out shape into the second, and both halves give 0.5 at t = 0.5. Nothing here
 * clamps t, so callers keep it in 0..1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine::Ease {
namespace {

// The classic curve shapes: how far Back overshoots (about 10%), the bounce parabola's
// height and breakpoints, the elastic period and the exponential curves' steepness.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// The square of kBounceDivisor (2.75 * 2.75), so the first parabola in OutBounce reaches exactly 1
// at t = 1 / 2.75. Change the two together.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceDivisor = 2.75f;
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * kPi / 4.5f;
constexpr float kExpoSteepness = 10.0f;

float Pow2(float e) { return std::exp2(e); }

}  // namespace

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    // u runs from 1 at t = 0.5 down to 0 at t = 1, so this half starts at 1 - 0.5 = 0.5, where the
    // first half ends.
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * 0.5f;
}

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u * 0.5f;
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
float InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u * u * 0.5f;
}

// 2^(10t - 10) is still about 0.001 at t = 0, so the start is returned as an exact 0. OutExpo does
// the same at its end.
float InExpo(float t) { return t <= 0.0f ? 0.0f : Pow2(kExpoSteepness * t - kExpoSteepness); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - Pow2(-kExpoSteepness * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return Pow2(2.0f * kExpoSteepness * t - kExpoSteepness) * 0.5f;
    return (2.0f - Pow2(-2.0f * kExpoSteepness * t + kExpoSteepness)) * 0.5f;
}

float InBack(float t) { return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t; }
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
float InOutBack(float t) {
    constexpr float c = kBackOvershootInOut;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) * 0.5f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

float OutBounce(float t) {
    constexpr float s = kBounceScale, d = kBounceDivisor;
    if (t < 1.0f / d) return s * t * t;
    // Later arcs are the same parabola moved sideways and up. At t = 2 / d the third arc has t -
    // 2.25 / d = -0.25 / d, which gives 0.0625 + 0.9375 = 1, so neighbouring arcs meet at 1.
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return s * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

float InElastic(float t) {
    // The formula misses 0 slightly at t = 0 because the decaying wave is not yet flat there,
    // hence the fixed ends.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -Pow2(kExpoSteepness * t - kExpoSteepness) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Pow2(-kExpoSteepness * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The 11.125 shift puts the sine at -1 when t = 0.5: (10 - 11.125) * 2 pi / 4.5 = -pi / 2.
    // Both halves then give 0.5.
    float s = std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut);
    if (t < 0.5f) return -Pow2(20.0f * t - kExpoSteepness) * s * 0.5f;
    return Pow2(-20.0f * t + kExpoSteepness) * s * 0.5f + 1.0f;
}

}  // namespace engine::Ease
