// Placeholder of the bullet column of the HUD work: its class-wide slots.
#pragma once
#include "engine/core/Slot.h"

class UIProjectileCounter {
public:
    static inline engine::Slot<> OnRemove;
    static inline engine::Slot<bool> OnGlowChange;
    static inline engine::Slot<> OnReset;
};
