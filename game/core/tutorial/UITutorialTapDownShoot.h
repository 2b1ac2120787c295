// The jump hint's tap zone and hand, on the spot below the player character to tap.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/tutorial/UITutorialTapOverlay.h"

class PlayerController;

namespace Korvel::GameUI {

class UITutorialTapDownShoot : public UITutorialTapOverlay {
public:
    static void RegisterType();
    static constexpr float kHighestInZone = 0.75f;  // of the jump zone's height

    float downOffset = 0;  // world distance below the player's capsule centre
    engine::Ref<PlayerController> player;  // found on first use

    void OnLateUpdate() override;
};

}  // namespace Korvel::GameUI
