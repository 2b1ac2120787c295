// Dresses the player in the next skin of the set on each press (the set wraps).
#pragma once

#include <cstdint>

#include "game/debug/DebugComponent.h"

namespace Korvel {

class DebugSkinCycle : public DebugComponent {
public:
    int32_t currentSkin = 0;

    void Init() override;
    void Action() override;

    static void RegisterType();
};

}  // namespace Korvel
