// The pause menu's component. Only what the hub and the game flow use is here; the menu is
// built with the pause screen.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"
#include "game/ui_kit/Pause.h"

namespace KUI {

class PauseManager : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<> OnRestarted;  // the restart button asks for the level again

    void Initialize(Pause::MENU_COLOR color, bool soundsON);
};

}  // namespace KUI
