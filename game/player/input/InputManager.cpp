/*
 * Tracks one press from start to release as a two-state machine run once per update. A press with
 * a centre set switches to Aiming; from the next update on the direction is resampled, and the
 * release raises the shot event and returns to Listening. TutorialTapShoot writes the same
 * direction directly, without touching the status or raising the event.
 */
#include "game/player/input/InputManager.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "game/core/flow/GameManager.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/yMath.h"

namespace {
constexpr int kPrimaryButton = 0;
constexpr float kZeroSqrLength = 1e-10f;
}  // namespace

void InputManager::RegisterType() {
    engine::Reflect<InputManager>("InputManager").Field("inhibited", &InputManager::inhibited);
}

engine::Vec2 InputManager::AimingDirectionPolar() const { return yMath::CartesianToPolar(_aimingDirection); }

void InputManager::SetCenter(engine::Transform& t) { center = t.sceneObject(); }

bool InputManager::IsPointerOverUI() {
    if (engine::UISystem::IsPointerOverUI()) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch& t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Began && engine::UISystem::IsPointerOverUI(t.fingerId)) return true;
    }
    return false;
}

engine::Camera* InputManager::ProjectionCamera() {
    CameraBehaviour* rig = CameraBehaviour::InstanceOrNull();
    if (rig && rig->_mainCamera) return rig->_mainCamera.Get();
    return engine::Camera::main();
}

void InputManager::OnUpdate() {
    if (inhibited) return;
    // Inhibition and UI contact return before the state machine, so an aim in progress keeps its
    // status and direction meanwhile.
    if (IsPointerOverUI()) return;
    if (status == Status::Aiming) {
        UpdateAim();
        // UpdateAim has already run, so the direction matches the release position. During the
        // tutorial's shot-waiting step the release is ignored and the aim stays active.
        if (engine::Input::GetMouseButtonUp(kPrimaryButton) && !WaitingForTutorialShot()) {
            if (!ShootPerformedAction.IsEmpty()) ShootPerformedAction.Raise(_aimingDirection.Length());
            status = Status::Listening;
        }
    } else if (center && engine::Input::GetMouseButtonDown(kPrimaryButton)) {
        status = Status::Aiming;
    }
}

bool InputManager::WaitingForTutorialShot() {
    GameManager* game = GameManager::InstanceOrNull();
    return game && game->tutorialStep == GameManager::TutorialStep::jump_waitingForShot;
}

void InputManager::UpdateAim() {
    currentPoint = engine::Input::mousePosition();
    engine::Camera* cam = ProjectionCamera();
    // Without a centre or camera the last screen position stays in use. A centre at (100, 100) and
    // a pointer at (103, 104) give the direction (0.6, 0.8).
    if (center && cam) _centerPos = cam->WorldToScreenPoint(center->transform().position()).xy();
    _aimingDirection = (currentPoint - _centerPos).Normalized();
}

void InputManager::TutorialTapShoot(const engine::Vec3& /*playerWorldCenter*/, engine::Vec2 overrideMousePos) {
    engine::Vec2 p = overrideMousePos;
    if (p.SqrLength() < kZeroSqrLength) p = engine::Input::mousePosition();
    currentPoint = p;
    engine::Camera* cam = ProjectionCamera();
    engine::Vec3 s = (center && cam) ? cam->WorldToScreenPoint(center->transform().position()) : engine::Vec3{};
    // An offset of (300, 400) with depth 10 has length about 500.1, giving roughly (0.5999,
    // 0.7998).
    engine::Vec3 d = engine::Vec3{p.x - s.x, p.y - s.y, 0 - s.z}.Normalized();
    _aimingDirection = {d.x, d.y};
}
