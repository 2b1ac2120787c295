#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }

void Time::SetFixedDeltaTime(float seconds) {
    // Below this a frame would need thousands of steps; the value is a guard, not tuning.
    constexpr float kMinFixedStep = 1e-5f;
    if (seconds < kMinFixedStep) {
        Log::Warning("Time: fixed step too small, clamped");
        seconds = kMinFixedStep;
    }
    State().fixedDeltaTime = seconds;
}

}  // namespace engine
