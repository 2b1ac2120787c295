// What the two tutorial tap hints share: a tap zone that pulses on real time (the same pace in
// slow motion) and a hand, both pinned to a screen point taken from the 3D scene each frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class UIImage;
class UIRect;
}  // namespace engine

namespace Korvel::GameUI {

class UITutorialTapOverlay : public engine::Component {
public:
    static void RegisterType();
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;

    engine::Ref<engine::UIImage> tapZoneImg;
    engine::Ref<engine::UIRect> tapZoneImgTrf;  // anchored at the canvas centre
    engine::Ref<engine::UIRect> handTrf;        // anchored at the canvas centre, pivot on the fingertip
    engine::Ref<engine::Camera> cam;

    void OnCreate() override;

protected:
    // The screen point (pixels, origin bottom-left) of a world position; false without a camera.
    bool ScreenPointOf(const engine::Vec3& world, engine::Vec2& screen);
    // Pins the tap zone and the hand on a screen point.
    void PlaceAt(engine::Vec2 screen);
};

}  // namespace Korvel::GameUI
