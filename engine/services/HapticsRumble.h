// A device that can rumble: two motors (a heavy low-frequency one and a light high-frequency
// one) driven for a time. The SDL game controller is the real one (engine/platform/SdlRumble).
#pragma once

namespace engine {

class HapticsRumble {
public:
    virtual ~HapticsRumble() = default;
    // Whether a device is attached now (controllers come and go).
    virtual bool IsAttached() = 0;
    // Motor strengths in [0, 1]; replaces any rumble in progress.
    virtual void Rumble(float lowFrequency, float highFrequency, float seconds) = 0;
    virtual void StopRumble() = 0;
};

}  // namespace engine
