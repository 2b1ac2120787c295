// Placeholder of the gratification banners of the HUD work.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Slot.h"
#include "game/core/Singleton.h"

// Forwards each gratification request, with its kind and world position, to a class-wide slot.
// Listeners can therefore subscribe without having a manager instance.
class UIInstantGratificationManager : public Singleton<UIInstantGratificationManager> {
public:
    enum class Kind : int32_t { Headshot = 0, DoubleKill = 1, Rampage = 2 };
    static inline engine::Slot<Kind, engine::Vec3> Shown;
    void ShowGratification(Kind kind, const engine::Vec3& position) { Shown.Raise(kind, position); }
};
