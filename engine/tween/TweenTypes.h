// Small shared types of the tween module: the clocks a tween can run on, how loops repeat,
// the callback type and the key a handle uses to find its tween.
#pragma once

#include <cstdint>

#include "engine/tween/SmallFunction.h"

namespace engine {

// Which clock advances a tween (and a sequence with everything in it).
enum class TweenUpdate : uint8_t {
    Scaled,  // game time: Time::deltaTime(), stops while the time scale is 0 (the default)
    Real,    // real time: Time::unscaledDeltaTime(), goes on while the game is slowed or paused
    Fixed,   // the fixed (physics) step, advanced once per step by the step's length
};

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value again
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop starts where the previous one ended (value tweens only)
};

// Callbacks keep up to 32 bytes of captures inline; larger captures allocate once, when set.
using TweenCallback = SmallFunction<void()>;

// Identifies one tween for the whole program: the serial is never reused, so a key of an
// ended tween can never reach a later one that took its pool slot.
struct TweenKey {
    uint32_t index = UINT32_MAX;
    uint64_t serial = 0;
    bool operator==(const TweenKey&) const = default;
};

}  // namespace engine
