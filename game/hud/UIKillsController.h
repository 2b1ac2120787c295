// The kills counter's class-wide actions that the score raises; the counter itself is built
// with the HUD.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::GameUI {

class UIKillsController : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<int> OnInitialize;  // the level's kill target
    static inline engine::Slot<> OnKilled;
};

}  // namespace Korvel::GameUI
