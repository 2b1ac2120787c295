#include "game/debug/DebugSliders.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Slider.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"

namespace Korvel {
namespace {
Settings* TuningAsset() {
    GameManager* game = GameManager::InstanceOrNull();
    return game ? game->settings : nullptr;
}
}  // namespace

void DebugSliders::RegisterType() {
    engine::Reflect<DebugSliders>("DebugSliders").Field("recoilIntensity", &DebugSliders::recoilIntensity).Required();
}

void DebugSliders::OnStart() {
    if (const Settings* s = TuningAsset()) recoilIntensity->SetValue(float(s->recoilMode), false);
    recoilIntensity->changed.Add(this, &DebugSliders::OnRecoil);
}

void DebugSliders::OnRecoil(float value) {
    if (Settings* s = TuningAsset()) s->recoilMode = Settings::RecoilMode(int(value));
}

}  // namespace Korvel
