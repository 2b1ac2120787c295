/*
 * Runs the endless pulse of the tap zone and turns a world position into a place on the canvas.
 * Derived hints call ScreenPointOf first, which also fetches a missing camera, and then PlaceAt,
 * which does nothing without one.
 */
#include "game/core/tutorial/UITutorialTapOverlay.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace Korvel::GameUI {

void UITutorialTapOverlay::OnCreate() {
    // The first tween fades up to 1, so the pulse has to start from 0.
    if (tapZoneImg) tapZoneImg->color.a = 0;
    cam = engine::Camera::main();
    engine::Ref<engine::UIImage> zone = tapZoneImg;
    auto alpha = [zone] { return zone ? zone->color.a : 0.0f; };
    auto setAlpha = [zone](float a) {
        if (zone) zone->color.a = a;
    };
    // One cycle lasts 0.5 + 1 + 0.5 = 2 seconds.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::To(alpha, setAlpha, 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::Tweens::To(alpha, setAlpha, 0.0f, kFadeSeconds))
        .SetLoops(-1)
        .SetUpdate(engine::TweenUpdate::Real)
        .SetTarget(this);
}

bool UITutorialTapOverlay::ScreenPointOf(const engine::Vec3& world, engine::Vec2& screen) {
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vec3 s = cam->WorldToScreenPoint(world);
    screen = {s.x, s.y};
    return true;
}

void UITutorialTapOverlay::PlaceAt(engine::Vec2 s) {
    if (!cam) return;
    auto* canvas = GetInParent<engine::Canvas>();
    // Falls back to 1 without a canvas or with a zero scale, which would otherwise divide by zero
    // below.
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // On a 1080 pixel wide screen at scale 2, x = 810 becomes (810 - 540) / 2 = 135 units right of
    // centre.
    engine::Vec2 at{(s.x - 0.5f * float(cam->pixelWidth())) / scale, (s.y - 0.5f * float(cam->pixelHeight())) / scale};
    if (tapZoneImgTrf) tapZoneImgTrf->anchoredPosition = at;
    if (handTrf) handTrf->anchoredPosition = at;
}

void UITutorialTapOverlay::RegisterType() {
    using O = UITutorialTapOverlay;
    engine::Reflect<O>("UITutorialTapOverlay")
        .Field("tapZoneImg", &O::tapZoneImg)
        .Field("tapZoneImgTrf", &O::tapZoneImgTrf)
        .Field("handTrf", &O::handTrf);
}

}  // namespace Korvel::GameUI
