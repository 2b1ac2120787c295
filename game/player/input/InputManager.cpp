/*
 * Turns pointer and gamepad input into an aim direction and a shot event. Each update tries the
 * gamepad first; unless it takes the frame, the pointer is checked against the UI and then starts,
 * follows or ends an aim. Both paths share the status, direction and current point, and measure
 * the aim from the screen position of the centre object, which must be set before an aim can
 * begin. The shot is raised on release, not on press.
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
// Compared with squared lengths, so vectors shorter than 0.00001 count as zero.
constexpr float kZeroSqrLength = 1e-10f;
// Where the stick's aim is drawn from the arm, as a share of the screen's width: the point the
// shot probe and the sight look at, like a finger held there.
constexpr float kStickReachShare = 0.3f;
constexpr engine::GamepadButton kFireButtons[] = {
    engine::GamepadButton::RightTrigger, engine::GamepadButton::LeftTrigger, engine::GamepadButton::RightShoulder,
    engine::GamepadButton::LeftShoulder, engine::GamepadButton::A};

// A is the UI's while a control has the d-pad's focus.
bool FireButtonCounts(engine::GamepadButton b) {
    engine::UISystem* ui = engine::UISystem::Instance();
    return b != engine::GamepadButton::A || !ui || !ui->gamepadFocus();
}

bool FireHeld() {
    for (engine::GamepadButton b : kFireButtons)
        if (FireButtonCounts(b) && engine::Input::GetGamepadButton(b)) return true;
    return false;
}

bool FireReleased() {
    // Letting go of one button is enough, even while another is still held.
    for (engine::GamepadButton b : kFireButtons)
        if (FireButtonCounts(b) && engine::Input::GetGamepadButtonUp(b)) return true;
    return false;
}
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
        // A finger is tested on the frame it lands, so a touch that begins on a control does not
        // start an aim.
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
    // The gamepad took this frame, so the pointer must not overwrite its aim.
    if (UpdateGamepadAim()) return;
    if (IsPointerOverUI()) return;
    if (status == Status::Aiming) {
        UpdateAim();
        // In that tutorial step a release raises no event and leaves the aim running.
        if (engine::Input::GetMouseButtonUp(kPrimaryButton) && !WaitingForTutorialShot()) {
            // Raised while the status is still Aiming. The direction is normalised, so the value
            // passed is 1 for a real aim, not the drag distance.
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

void InputManager::UpdateCenter() {
    engine::Camera* cam = ProjectionCamera();
    // Projected again on each use because the object or camera may have moved; without either, the
    // last position stays.
    if (center && cam) _centerPos = cam->WorldToScreenPoint(center->transform().position()).xy();
}

void InputManager::UpdateAim() {
    currentPoint = engine::Input::mousePosition();
    UpdateCenter();
    _aimingDirection = (currentPoint - _centerPos).Normalized();
}

engine::Vec2 InputManager::PointedAt() const {
    // The gamepad's point stays in use after its shot, until the primary button is pressed.
    return gamepadPointing_ ? currentPoint : engine::Input::mousePosition();
}

// Returns true when the gamepad owns the frame. An aim starts with the stick or a fire button and,
// once begun, goes on with the stick centred until a release fires it.
bool InputManager::UpdateGamepadAim() {
    // The finger takes over while it is down (and on the frame it lifts).
    if (engine::Input::GetMouseButton(kPrimaryButton) || engine::Input::GetMouseButtonUp(kPrimaryButton)) {
        gamepadAiming_ = gamepadPointing_ = false;
        return false;
    }
    engine::Vec2 stick = engine::Input::gamepadStick();
    bool moved = stick.SqrLength() > kZeroSqrLength;
    bool released = FireReleased();
    if (!center || (!gamepadAiming_ && !moved && !FireHeld() && !released)) return false;
    // A centred stick keeps the last direction, so a fire button alone can repeat the previous
    // aim.
    if (moved) _aimingDirection = stick.Normalized();
    if (_aimingDirection.SqrLength() < kZeroSqrLength) return true;  // fired before any aim: nowhere to go
    UpdateCenter();
    // On a screen 1920 pixels wide the point lies 0.3 * 1920 = 576 pixels from the centre.
    currentPoint = _centerPos + _aimingDirection * (kStickReachShare * engine::Input::screenSize().x);
    status = Status::Aiming;
    gamepadAiming_ = gamepadPointing_ = true;
    if (released && !WaitingForTutorialShot()) {
        if (!ShootPerformedAction.IsEmpty()) ShootPerformedAction.Raise(_aimingDirection.Length());
        status = Status::Listening;
        gamepadAiming_ = false;
    }
    return true;
}

// Sets only the current point and the direction: the status is unchanged and no shot event is
// raised. A zero override means the pointer's position is used.
void InputManager::TutorialTapShoot(const engine::Vec3& /*playerWorldCenter*/, engine::Vec2 overrideMousePos) {
    engine::Vec2 p = overrideMousePos;
    if (p.SqrLength() < kZeroSqrLength) p = engine::Input::mousePosition();
    currentPoint = p;
    engine::Camera* cam = ProjectionCamera();
    engine::Vec3 s = (center && cam) ? cam->WorldToScreenPoint(center->transform().position()) : engine::Vec3{};
    engine::Vec3 d = engine::Vec3{p.x - s.x, p.y - s.y, 0 - s.z}.Normalized();
    _aimingDirection = {d.x, d.y};
}
