// The game's haptic requests: any code asks for a vibration without knowing whether one is
// wanted or possible; the VibrationManager in the scene is the listener that decides.
// Raising an empty list does nothing. (Requests and handlers live on the main thread; the
// slots are copy-on-write, so a handler may come or go during a raise.)
#pragma once

#include "engine/core/Slot.h"

class VibrationEvents {
public:
    static inline engine::Slot<> OnLoopStart;
    static inline engine::Slot<> OnLoopStop;
    static inline engine::Slot<> OnMedium;
    static inline engine::Slot<> OnHeavy;
    static inline engine::Slot<> OnSoft;

    static void Soft() { OnSoft.Raise(); }
    static void Medium() { OnMedium.Raise(); }
    static void Heavy() { OnHeavy.Raise(); }
    static void LoopStart() { OnLoopStart.Raise(); }
    static void LoopStop() { OnLoopStop.Raise(); }
};
