/*
 * Turns a running frame number into a press, a move and a release that repeat every 18 frames,
 * with the aim kept in aim_ between calls.
 */
#include "support/SteadyFire.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"

namespace bench {

namespace {
constexpr int kShotEveryFrames = 18;  // 0.3 s at 60 frames per second
constexpr float kAimPixelsAbove = 400;
}  // namespace

void SteadyFire::Drive(int frame) {
    using engine::InputEvent;
    // Frame 36 presses, 38 moves and 39 releases. All three use the point taken at the press, so
    // camera movement in between does not shift the aim.
    int phase = frame % kShotEveryFrames;
    if (phase == 0) {
        // The camera follows the player: aim from where the arm shows now.
        PlayerController* player = PlayerController::Instance.Get();
        engine::Camera* camera = engine::Camera::main();
        if (!player || !camera) return;
        engine::Vec3 pivot = player->RotatingArmPivot->transform().position();
        aim_ = camera->WorldToScreenPoint(pivot).xy() + engine::Vec2{0, kAimPixelsAbove};
        engine::Input::Queue({InputEvent::Type::PointerDown, 0, 0, aim_});
    }
    if (phase == 2) engine::Input::Queue({InputEvent::Type::PointerMove, 0, 0, aim_});
    if (phase == 3) engine::Input::Queue({InputEvent::Type::PointerUp, 0, 0, aim_});
}

}  // namespace bench
