// The clocks of the current frame, read by game code as engine::Time::deltaTime() and so on.
// The frame loop owns the values; setters take effect from the next use.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;            // scaled seconds of this frame
    float unscaledDeltaTime = 0;    // real seconds of this frame, capped
    double time = 0;                // scaled seconds since start
    double unscaledTime = 0;        // real seconds since start
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 50.0f;
    double fixedTime = 0;           // scaled seconds simulated by fixed steps
    bool inFixedStep = false;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool gameClockHeld = false;     // game time stands still whatever the scale (a full-screen ad is up)
};

class Time {
public:
    static float deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    static float time() { return float(State().time); }
    static double timeAsDouble() { return State().time; }
    static float unscaledTime() { return float(State().unscaledTime); }
    static double unscaledTimeAsDouble() { return State().unscaledTime; }
    static float timeScale() { return State().timeScale; }
    // Scale of game time; 0 pauses game time (real-time routines and tweens go on).
    static void SetTimeScale(float scale);
    // Stops game time without touching the scale the game set, as a phone does while another
    // full-screen activity covers the game; real time goes on.
    static void HoldGameClock(bool held) { State().gameClockHeld = held; }
    static bool gameClockHeld() { return State().gameClockHeld; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    // Length of one physics step in scaled seconds; slow motion sets it with the time scale.
    static void SetFixedDeltaTime(float seconds);
    static uint64_t frameCount() { return State().frameCount; }

    static TimeState& State();
};

}  // namespace engine
