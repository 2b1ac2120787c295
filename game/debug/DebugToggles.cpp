/*
 * Connects the panel's switches to the interface and to the tuning asset. OnStart first copies the
 * asset's values into the switches and then subscribes, so from there on changes flow from switch
 * to asset. The asset is looked up again on each change, and without one the change has no effect
 * on tuning.
 */
#include "game/debug/DebugToggles.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/debug/DebugTuning.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace Korvel {

void DebugToggles::RegisterType() {
    using D = DebugToggles;
    engine::Reflect<D>("DebugToggles")
        .Field("UiToDisable", &D::UiToDisable)
        .Field("ui", &D::ui)
        .Required()
        .Field("ads", &D::ads)
        .Required()
        .Field("bullets", &D::bullets)
        .Required()
        .Field("slowmo", &D::slowmo)
        .Required()
        .Field("jumpPlatform", &D::jumpPlatform)
        .Required()
        .Field("shake", &D::shake)
        .Required();
}

void DebugToggles::OnStart() {
    ui->SetIsOn(true, false);
    ads->SetIsOn(true, false);
    // Without a running game these four switches keep the state they were set up with.
    if (const Settings* s = DebugTuningAsset()) {
        bullets->SetIsOn(s->InfiniteBullets, false);
        slowmo->SetIsOn(s->SlowMotionOnJump, false);
        jumpPlatform->SetIsOn(s->OneWayPlatforms, false);
        shake->SetIsOn(s->CameraShake, false);
    }
    // Subscribing after the values are set keeps the setup above from running the handlers.
    ui->changed.Add(this, &DebugToggles::OnUi);
    bullets->changed.Add(this, &DebugToggles::OnBullets);
    slowmo->changed.Add(this, &DebugToggles::OnSlowmo);
    jumpPlatform->changed.Add(this, &DebugToggles::OnJumpPlatform);
    shake->changed.Add(this, &DebugToggles::OnShake);
}

void DebugToggles::OnUi(bool on) {
    // The flag has the opposite sense to the switch: on stores false. It is static, so it is set
    // even when there is no UI kit and the method returns early below.
    KUI::KUITemplateManager::UIdisable = !on;
    // Empty entries in the list are skipped.
    for (const auto& object : UiToDisable)
        if (object) object->SetActive(on);
    KUI::KUITemplateManager* kui = KUI::KUITemplateManager::Instance();
    if (!kui) return;
    if (on) {
        kui->ShowCoinsLabel();
        kui->ShowLevelLabel();
        kui->ShowPause();
        kui->ShowTutorial();
    } else {
        kui->HideCoinsLabel();
        kui->HideLevelLabel();
        kui->HidePause();
        kui->HideTutorial();
    }
}

// This handler and the three below each write one field of the shared asset, so any code reading
// that asset sees the new value.
void DebugToggles::OnBullets(bool on) {
    if (Settings* s = DebugTuningAsset()) s->InfiniteBullets = on;
}
void DebugToggles::OnSlowmo(bool on) {
    if (Settings* s = DebugTuningAsset()) s->SlowMotionOnJump = on;
}
void DebugToggles::OnJumpPlatform(bool on) {
    if (Settings* s = DebugTuningAsset()) s->OneWayPlatforms = on;
}
void DebugToggles::OnShake(bool on) {
    if (Settings* s = DebugTuningAsset()) s->CameraShake = on;
}

}  // namespace Korvel
