/*
 * Registers the debug panel's types for reflection through a single call, which runs each type's
 * own RegisterType in turn.
 */
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/debug/DebugBackgroundColor.h"
#include "game/debug/DebugComponent.h"
#include "game/debug/DebugHideUI.h"
#include "game/debug/DebugLevelsManager.h"
#include "game/debug/DebugSkinCycle.h"
#include "game/debug/DebugSliders.h"
#include "game/debug/DebugToggles.h"
#include "game/debug/DebugUIManager.h"
#include "game/debug/HideUISettings.h"
#include "game/debug/ToggleHideUI.h"
#include "game/debug/UIDebugCanvas.h"

void RegisterDebugTypes() {
    using namespace Korvel;
    DebugUIManager::RegisterType();
    // Comes before the tools that name DebugComponent as their base.
    DebugComponent::RegisterType();
    DebugLevelsManager::RegisterType();
    DebugSkinCycle::RegisterType();
    DebugBackgroundColor::RegisterType();
    // Comes before DebugHideUI, whose settings field points to this type.
    HideUISettings::RegisterType();
    DebugHideUI::RegisterType();
    DebugToggles::RegisterType();
    DebugSliders::RegisterType();
    ::ToggleHideUI::RegisterType();
    ::UIDebugCanvas::RegisterType();
}
