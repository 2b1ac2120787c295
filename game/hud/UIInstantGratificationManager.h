// The HUD's word banners for good shots (headshot, double kill, rampage), each rising from the
// screen point of the place where it happened. Banners asked for in a burst come out one every
// MinIntervalBetweenGratifications seconds of real time, in request order, so they never sit
// on top of each other.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "game/core/Singleton.h"
#include "game/hud/InstantGratificationTextData.h"

namespace engine {
class Camera;
}

class UIInstantGratificationManager : public Singleton<UIInstantGratificationManager> {
public:
    using Kind = CGInstantGratification;
    static void RegisterType();

    // Raised on every request, shown or not (a kind may have no banner).
    static inline engine::Slot<Kind, engine::Vec3> Shown;

    float MinIntervalBetweenGratifications = 0.5f;
    std::vector<InstantGratificationTextData> instantGratificationTextData;
    engine::Camera* cam = nullptr;
    float lastGratificationTime = 0;
    int scheduledCount = 0;

    void ShowGratification(Kind gratification, const engine::Vec3& worldPos);

    void OnCreate() override;

private:
    engine::Routine ShowLater(Kind gratification, engine::Vec3 worldPos, float delay);
    void ShowNow(Kind gratification, const engine::Vec3& worldPos);
};
