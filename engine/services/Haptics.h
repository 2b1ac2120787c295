// The haptics facility the game's vibration requests reach: one-shot impacts and a continuous
// buzz. One facility serves the process; until the app installs another, it is a HapticsLocal
// without a rumble device (headless runs and tests feel nothing). Main thread only.
#pragma once

#include <memory>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void PlayImpact(HapticImpact impact) = 0;
    // intensity and sharpness in [0, 1]; the buzz stops by itself after `seconds`.
    virtual void StartContinuous(float intensity, float sharpness, float seconds) = 0;
    virtual void StopContinuous() = 0;
    // A log line per request when on (off by default): the only trace on a machine that cannot
    // vibrate.
    void SetDebugLog(bool on) { debugLog_ = on; }
    bool debugLog() const { return debugLog_; }

    static Haptics& Get();
    // Replaces the facility (the app with a device, tests with a fake); null restores the default.
    static void Use(std::unique_ptr<Haptics> facility);

private:
    bool debugLog_ = false;
};

}  // namespace engine
