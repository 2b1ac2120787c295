// The local stand-in for a phone's haptics: impacts and the continuous buzz become controller
// rumble when a controller is attached; otherwise nothing is felt and, with the debug log on,
// one line says what would have been.
#pragma once

#include <memory>

#include "engine/services/Haptics.h"
#include "engine/services/HapticsRumble.h"

namespace engine {

class HapticsLocal final : public Haptics {
public:
    // `rumble` may be null: no device at all (headless).
    explicit HapticsLocal(std::unique_ptr<HapticsRumble> rumble);

    void PlayImpact(HapticImpact impact) override;
    void StartContinuous(float intensity, float sharpness, float seconds) override;
    void StopContinuous() override;

    // How an impact feels on a controller: motor strengths and length.
    struct Pulse {
        float lowFrequency = 0;
        float highFrequency = 0;
        float seconds = 0;
    };
    static Pulse PulseOf(HapticImpact impact);
    // The continuous buzz: sharpness moves the strength from the heavy motor to the light one.
    static Pulse ContinuousPulse(float intensity, float sharpness, float seconds);

private:
    bool Attached() const { return rumble_ && rumble_->IsAttached(); }
    void Trace(const char* request, bool felt) const;

    std::unique_ptr<HapticsRumble> rumble_;
};

}  // namespace engine
