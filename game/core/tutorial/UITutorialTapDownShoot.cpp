#include "game/core/tutorial/UITutorialTapDownShoot.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace Korvel::GameUI {

void UITutorialTapDownShoot::OnLateUpdate() {
    if (!player) player = PlayerController::Instance;
    if (!player) return;
    engine::Vec2 s;
    if (!ScreenPointOf(player->WorldCapsuleCenter() + engine::Vec3{0, -downOffset, 0}, s)) return;
    // A jump tap only counts in the lower third of the screen: the hand never points above it.
    float zoneTop = float(cam->pixelHeight() / GameManager::kJumpZoneDivisor);
    s.y = std::min(s.y, zoneTop * kHighestInZone);
    PlaceAt(s);
}

void UITutorialTapDownShoot::RegisterType() {
    engine::Reflect<UITutorialTapDownShoot>("UITutorialTapDownShoot")
        .Base<UITutorialTapOverlay>()
        .Field("downOffset", &UITutorialTapDownShoot::downOffset);
}

}  // namespace Korvel::GameUI
