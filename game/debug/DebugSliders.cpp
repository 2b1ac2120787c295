/*
 * Shows the tuning asset's recoil mode on a slider and writes changes back.
 */
#include "game/debug/DebugSliders.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Slider.h"
#include "game/debug/DebugTuning.h"

namespace Korvel {

void DebugSliders::RegisterType() {
    engine::Reflect<DebugSliders>("DebugSliders").Field("recoilIntensity", &DebugSliders::recoilIntensity).Required();
}

void DebugSliders::OnStart() {
    if (const Settings* s = DebugTuningAsset()) recoilIntensity->SetValue(float(s->recoilMode), false);
    // Added after the starting value is set, so that value is not written back.
    recoilIntensity->changed.Add(this, &DebugSliders::OnRecoil);
}

void DebugSliders::OnRecoil(float value) {
    // The cast drops the fraction: 2.7 selects mode 2.
    if (Settings* s = DebugTuningAsset()) s->recoilMode = Settings::RecoilMode(int(value));
}

}  // namespace Korvel
