// The one listener of the game's haptic requests (VibrationEvents): it honours the player's
// vibration switch (preference "vibrationIsON", absent = on, toggled by the pause menu's
// ClickVibrationAction) and drives the engine's haptics facility. Subscribed while enabled.
#pragma once

#include "engine/scene/Component.h"

class VibrationManager : public engine::Component {
public:
    static void RegisterType();

    // --- set by data: the continuous buzz
    float loopIntensity = 0.5f;   // [0, 1]
    float loopSharpness = 0.75f;  // [0, 1]
    float loopDuration = 1;       // seconds
    // The player's switch, read from the preference store when first started.
    bool isVibrationOn = true;

    void ChangeVibrationStatus();
    void Soft();
    void Medium();
    void Heavy();
    // The continuous buzz does not look at the switch.
    void LoopStart();
    void LoopStop();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};
