// The numbered tutorial hint screens (0 shoot, 1 jump, 2 shoot in the air). Only the
// class-wide requests the game flow raises are here; the screens are built with the tutorials.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::GameUI {

class UITutorialScreens : public engine::Component {
public:
    static inline engine::Slot<int> OnShow;
    static inline engine::Slot<int> OnHide;
};

}  // namespace Korvel::GameUI
