/*
 * Switches the game's interface off and on from one flag, which each press flips before applying
 * it to the listed objects, the UI kit and the settings asset.
 */
#include "game/debug/DebugHideUI.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/debug/HideUISettings.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace Korvel {

void DebugHideUI::RegisterType() {
    using D = DebugHideUI;
    engine::Reflect<D>("DebugHideUI")
        .Base<DebugComponent>()
        .Field("UiToDisable", &D::UiToDisable)
        .Field("settings", &D::settings)
        .Required()
        .Field("visible", &D::visible)
        .Method("ValueChange", &D::ValueChange);
}

void DebugHideUI::Action() {
    // Flipped first, so all the steps below use the new state: the first press turns true into
    // false and hides.
    visible = !visible;
    for (const auto& object : UiToDisable)
        if (object) object->SetActive(visible);
    // Without a UI kit, the listed objects and the settings still follow the flag.
    if (KUI::KUITemplateManager* kui = KUI::KUITemplateManager::Instance()) {
        if (visible) {
            kui->ShowCoinsLabel();
            kui->ShowLevelLabel();
            kui->ShowPause();
        } else {
            kui->HideCoinsLabel();
            kui->HideLevelLabel();
            kui->HidePause();
        }
    }
    if (settings) settings->SetUIElement(visible);
}

}  // namespace Korvel
