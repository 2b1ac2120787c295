/*
 * Turns each haptic request into two motor strengths and a duration, and passes them to the rumble
 * device if one is attached. Impacts use fixed pulses and the continuous buzz computes its own.
 * Each request ends in Trace, whether or not it was felt.
 */
#include "engine/services/HapticsLocal.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A phone's impacts are a few milliseconds of a small motor; a controller's motors need longer
// to be felt at all, and a heavy impact leans on the low-frequency motor.
constexpr HapticsLocal::Pulse kLightPulse{0.0f, 0.35f, 0.04f};
constexpr HapticsLocal::Pulse kMediumPulse{0.35f, 0.6f, 0.07f};
constexpr HapticsLocal::Pulse kHeavyPulse{0.9f, 0.7f, 0.12f};

const char* ImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "light";
        case HapticImpact::Medium:
            return "medium";
        case HapticImpact::Heavy:
            return "heavy";
    }
    return "?";
}

}  // namespace

HapticsLocal::HapticsLocal(std::unique_ptr<HapticsRumble> rumble) : rumble_(std::move(rumble)) {}

HapticsLocal::Pulse HapticsLocal::PulseOf(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return kLightPulse;
        case HapticImpact::Medium:
            return kMediumPulse;
        case HapticImpact::Heavy:
            return kHeavyPulse;
    }
    // A value outside the enum gives an all-zero pulse.
    return {};
}

// Splits the strength between the motors so that their sum stays equal to it: intensity 0.8 with
// sharpness 0.25 gives 0.6 low and 0.2 high. Out-of-range inputs are clamped, and a negative
// duration becomes 0.
HapticsLocal::Pulse HapticsLocal::ContinuousPulse(float intensity, float sharpness, float seconds) {
    float strength = std::clamp(intensity, 0.0f, 1.0f);
    float sharp = std::clamp(sharpness, 0.0f, 1.0f);
    return {strength * (1 - sharp), strength * sharp, std::max(0.0f, seconds)};
}

void HapticsLocal::PlayImpact(HapticImpact impact) {
    // Asked once per request, so the rumble and the log line agree; it also covers a null rumble_.
    bool felt = Attached();
    if (felt) {
        Pulse p = PulseOf(impact);
        rumble_->Rumble(p.lowFrequency, p.highFrequency, p.seconds);
    }
    Trace(ImpactName(impact), felt);
}

void HapticsLocal::StartContinuous(float intensity, float sharpness, float seconds) {
    bool felt = Attached();
    if (felt) {
        Pulse p = ContinuousPulse(intensity, sharpness, seconds);
        rumble_->Rumble(p.lowFrequency, p.highFrequency, p.seconds);
    }
    Trace("continuous start", felt);
}

void HapticsLocal::StopContinuous() {
    bool felt = Attached();
    if (felt) rumble_->StopRumble();
    Trace("continuous stop", felt);
}

void HapticsLocal::Trace(const char* request, bool felt) const {
    if (!debugLog()) return;
    Log::Infof("haptics: %s%s", request, felt ? " (controller rumble)" : " (no controller)");
}

}  // namespace engine
