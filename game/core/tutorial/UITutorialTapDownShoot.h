// The jump hint's tap zone and hand, on the spot below the player character to tap. A tap
// above the zone where a jump tap counts flashes that zone, so a miss is never silent.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/tutorial/UITutorialTapOverlay.h"

class PlayerController;

namespace Korvel::GameUI {

class UITutorialTapDownShoot : public UITutorialTapOverlay {
public:
    static void RegisterType();
    static constexpr float kHighestInZone = 0.75f;  // of the jump zone's height

    static constexpr float kFlashAlpha = 0.55f;
    static constexpr float kFlashSeconds = 0.6f;

    float downOffset = 0;  // world distance below the player's capsule centre
    engine::Ref<engine::UIImage> jumpZoneImg;  // optional: the lower third, flashed on a tap above it
    engine::Ref<PlayerController> player;  // found on first use

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void FlashZone();

    float zoneAlpha_ = 0;  // the zone's own alpha, which a flash returns to
};

}  // namespace Korvel::GameUI
