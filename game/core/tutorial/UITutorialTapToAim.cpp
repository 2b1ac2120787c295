/*
 * Pins the tap hint beside an enemy, looking for one again on each late update until it has one.
 */
#include "game/core/tutorial/UITutorialTapToAim.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "game/enemies/EnemyController.h"

namespace Korvel::GameUI {

void UITutorialTapToAim::OnLateUpdate() {
    if (!targetEnemy) targetEnemy = engine::FindFirst<EnemyController>();
    if (!targetEnemy) return;
    // The offset is added in world space, before projection. Without a camera the hint stays where
    // it was.
    if (engine::Vec2 s; ScreenPointOf(targetEnemy->WorldCapsuleCenter() + tapZoneEnemyOffset, s)) PlaceAt(s);
}

void UITutorialTapToAim::RegisterType() {
    engine::Reflect<UITutorialTapToAim>("UITutorialTapToAim")
        .Base<UITutorialTapOverlay>()
        .Field("tapZoneEnemyOffset", &UITutorialTapToAim::tapZoneEnemyOffset);
}

}  // namespace Korvel::GameUI
