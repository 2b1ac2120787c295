// The shoot hint's tap zone and hand, on the enemy to tap at.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/tutorial/UITutorialTapOverlay.h"

class EnemyController;

namespace Korvel::GameUI {

class UITutorialTapToAim : public UITutorialTapOverlay {
public:
    static void RegisterType();

    engine::Vec3 tapZoneEnemyOffset{-1, 0, 0};  // from the enemy's capsule centre, world units
    engine::Ref<EnemyController> targetEnemy;   // found on first use

    void OnLateUpdate() override;
};

}  // namespace Korvel::GameUI
