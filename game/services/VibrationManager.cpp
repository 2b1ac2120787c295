/*
 * Turns the requests raised on the VibrationEvents slots into calls on the engine's haptics
 * facility. Enabling subscribes one handler per slot, plus the toggle on the kit's vibration
 * click, and disabling removes the same pairs. The three impact handlers test isVibrationOn first,
 * while the loop handlers go straight to the facility. The flag gets its value from the
 * preferences in OnStart.
 */
#include "game/services/VibrationManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "game/services/PrintMachineHandler.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/KUIActions.h"

namespace {

constexpr const char* kVibrationKey = "vibrationIsON";
constexpr int kSwitchOn = 1;

// The facility's own trace follows the game's debug print switch.
engine::Haptics& Facility() {
    // Setting the debug flag on each access means that a change of printON takes effect at the
    // next haptic call, with no notification needed.
    engine::Haptics& haptics = engine::Haptics::Get();
    haptics.SetDebugLog(PrintMachineHandler::printON);
    return haptics;
}

void PrintYellow(const char* message) {
    PrintMachineHandler::Print(message, PrintMachineHandler::TYPE::DEBUG, PrintMachineHandler::COLOR::YELLOW);
}

}  // namespace

// Each Add needs its matching Remove in OnDisable; a pair left out there would keep calling this
// component after it is disabled.
void VibrationManager::OnEnable() {
    VibrationEvents::OnLoopStart.Add(this, &VibrationManager::LoopStart);
    VibrationEvents::OnLoopStop.Add(this, &VibrationManager::LoopStop);
    VibrationEvents::OnMedium.Add(this, &VibrationManager::Medium);
    VibrationEvents::OnHeavy.Add(this, &VibrationManager::Heavy);
    VibrationEvents::OnSoft.Add(this, &VibrationManager::Soft);
    KUI::KUIActions::ClickVibrationAction.Add(this, &VibrationManager::ChangeVibrationStatus);
}

void VibrationManager::OnDisable() {
    VibrationEvents::OnLoopStart.Remove(this, &VibrationManager::LoopStart);
    VibrationEvents::OnLoopStop.Remove(this, &VibrationManager::LoopStop);
    VibrationEvents::OnMedium.Remove(this, &VibrationManager::Medium);
    VibrationEvents::OnHeavy.Remove(this, &VibrationManager::Heavy);
    VibrationEvents::OnSoft.Remove(this, &VibrationManager::Soft);
    KUI::KUIActions::ClickVibrationAction.Remove(this, &VibrationManager::ChangeVibrationStatus);
}

// An absent key falls back to 1 and reads as on; a stored value other than 1, such as 0 or 2,
// reads as off.
void VibrationManager::OnStart() { isVibrationOn = engine::Prefs::GetInt(kVibrationKey, kSwitchOn) == kSwitchOn; }

void VibrationManager::ChangeVibrationStatus() {
    PrintYellow("VIBRATION:CHANGE STATUS");
    isVibrationOn = !isVibrationOn;
}

void VibrationManager::Soft() {
    // The test comes before the trace line, so a request dropped by the switch prints nothing
    // either.
    if (!isVibrationOn) return;
    PrintYellow("VIBRATION:SOFT");
    // Soft is the one request whose name differs from the impact it plays, Light.
    Facility().PlayImpact(engine::HapticImpact::Light);
}

void VibrationManager::Medium() {
    if (!isVibrationOn) return;
    PrintYellow("VIBRATION:MEDIUM");
    Facility().PlayImpact(engine::HapticImpact::Medium);
}

void VibrationManager::Heavy() {
    if (!isVibrationOn) return;
    PrintYellow("VIBRATION:HEAVY");
    Facility().PlayImpact(engine::HapticImpact::Heavy);
}

void VibrationManager::LoopStart() {
    // The tuning fields are read at each start, so a changed value applies from the next
    // LoopStart.
    Facility().StartContinuous(loopIntensity, loopSharpness, loopDuration);
    engine::Log::Info("<color=green>vibration loop START!</color>");
}

void VibrationManager::LoopStop() {
    engine::Log::Info("<color=green>vibration loop STOP!</color>");
    Facility().StopContinuous();
}

void VibrationManager::RegisterType() {
    engine::Reflect<VibrationManager>("VibrationManager")
        .Field("loopIntensity", &VibrationManager::loopIntensity)
        .Field("loopSharpness", &VibrationManager::loopSharpness)
        .Field("loopDuration", &VibrationManager::loopDuration)
        .Field("isVibrationOn", &VibrationManager::isVibrationOn)
        .Method("ChangeVibrationStatus", &VibrationManager::ChangeVibrationStatus);
}
