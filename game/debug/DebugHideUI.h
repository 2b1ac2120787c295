// Hides the game's interface (the listed objects and the UI kit's coin label, level label and
// pause button) for screen captures; a second press brings it back.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/debug/DebugComponent.h"

namespace engine {
class SceneObject;
}

namespace Korvel {

class HideUISettings;

class DebugHideUI : public DebugComponent {
public:
    std::vector<engine::Ref<engine::SceneObject>> UiToDisable;
    HideUISettings* settings = nullptr;
    bool visible = true;

    void ValueChange() { Action(); }
    void Action() override;

    static void RegisterType();
};

}  // namespace Korvel
