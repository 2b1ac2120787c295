// Placeholder of the haptic request slots of the services work.
#pragma once
#include "engine/core/Slot.h"

class VibrationEvents {
public:
    static inline engine::Slot<> OnMedium;
    static inline engine::Slot<> OnHeavy;
    static void Medium() { OnMedium.Raise(); }
    static void Heavy() { OnHeavy.Raise(); }
};
