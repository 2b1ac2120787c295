/*
 * Keeps the tap hint below the player character and flashes the jump zone when a tap lands too
 * high. Each late update goes through the base class: ScreenPointOf projects the point, PlaceAt
 * pins the hint there.
 */
#include "game/core/tutorial/UITutorialTapDownShoot.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace Korvel::GameUI {

void UITutorialTapDownShoot::OnCreate() {
    UITutorialTapOverlay::OnCreate();
    // Stored once here, since a value read during a flash would be a half-faded alpha.
    if (jumpZoneImg) zoneAlpha_ = jumpZoneImg->color.a;
}

void UITutorialTapDownShoot::OnLateUpdate() {
    if (!player) player = PlayerController::Instance;
    if (!player) return;
    engine::Vec2 s;
    if (!ScreenPointOf(player->WorldCapsuleCenter() + engine::Vec3{0, -downOffset, 0}, s)) return;
    // A jump tap only counts in the lower third of the screen: the hand never points above it.
    float zoneTop = float(cam->pixelHeight() / GameManager::kJumpZoneDivisor);
    // With a zone top of 300 pixels the hint is held at 225 or lower.
    s.y = std::min(s.y, zoneTop * kHighestInZone);
    PlaceAt(s);
    if (engine::Input::GetMouseButtonDown(0) && engine::Input::mousePosition().y >= zoneTop) FlashZone();
}

void UITutorialTapDownShoot::FlashZone() {
    engine::UIImage* zone = jumpZoneImg.Get();
    if (!zone) return;
    // A second tap during a flash would otherwise leave two tweens writing the same alpha.
    engine::Tweens::KillTarget(zone);
    zone->color.a = kFlashAlpha;
    engine::Tweens::To([zone] { return zone->color.a; }, [zone](float a) { zone->color.a = a; }, zoneAlpha_, kFlashSeconds)
        .SetUpdate(engine::TweenUpdate::Real)
        .SetTarget(zone);
}

void UITutorialTapDownShoot::RegisterType() {
    engine::Reflect<UITutorialTapDownShoot>("UITutorialTapDownShoot")
        .Base<UITutorialTapOverlay>()
        .Field("downOffset", &UITutorialTapDownShoot::downOffset)
        .Field("jumpZoneImg", &UITutorialTapDownShoot::jumpZoneImg);
}

}  // namespace Korvel::GameUI
