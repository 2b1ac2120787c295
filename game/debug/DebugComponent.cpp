/*
 * Sets up a panel tool at start and exposes Action by name.
 */
#include "game/debug/DebugComponent.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/debug/DebugUIManager.h"

namespace Korvel {

void DebugComponent::RegisterType() {
    engine::Reflect<DebugComponent>("DebugComponent").Method("Action", &DebugComponent::Action);
}

void DebugComponent::OnStart() {
    manager = DebugUIManager::InstanceOrNull();
    if (engine::Button* button = sceneObject()->Get<engine::Button>()) button->clicked.Add(this, &DebugComponent::Action);
    // Runs last, so an override of Init can already use manager.
    Init();
}

}  // namespace Korvel
