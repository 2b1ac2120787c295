// The bullet column's class-wide actions that the level set-up and the player raise; the
// column itself is built with the HUD.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::GameUI {

class UIProjectileCounter : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<> OnReset;
    static inline engine::Slot<> OnRemove;
    static inline engine::Slot<bool> OnGlowChange;
};

}  // namespace Korvel::GameUI
