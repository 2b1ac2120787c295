// The bullet column's class-wide reset action that the level set-up raises; the column itself
// is built with the HUD.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::GameUI {

class UIProjectileCounter : public engine::Component {
public:
    static inline engine::Slot<> OnReset;
};

}  // namespace Korvel::GameUI
