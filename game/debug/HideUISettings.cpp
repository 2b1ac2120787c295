/*
 * Shows or hides the chosen UI kit elements in one call; an element whose flag is off is left as
 * it is in both directions.
 */
#include "game/debug/HideUISettings.h"

#include "engine/data/Reflect.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace Korvel {

void HideUISettings::RegisterType() {
    engine::Reflect<HideUISettings>("HideUISettings")
        .Field("settings", &HideUISettings::settings)
        .Field("levelLabel", &HideUISettings::levelLabel)
        .Field("tutorial", &HideUISettings::tutorial);
}

void HideUISettings::SetUIElement(bool active) const {
    KUI::KUITemplateManager* kui = KUI::KUITemplateManager::Instance();
    // Without a UI kit manager the call does nothing.
    if (!kui) return;
    if (settings) active ? kui->ShowPause() : kui->HidePause();
    if (levelLabel) active ? kui->ShowLevelLabel() : kui->HideLevelLabel();
    if (tutorial) active ? kui->ShowTutorial() : kui->HideTutorial();
}

}  // namespace Korvel
