// InputManager: turns the one finger into an aiming direction (on screen, from the player's
// arm pivot to the finger) and one shot notification per release. Ignores everything while
// inhibited (it starts inhibited) and touches over UI controls. A game controller aims too:
// the left stick points from the arm (the aim stays where the stick left it), and the release
// of a trigger, a shoulder button or A (unless the UI has the d-pad's focus) fires.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/data/EnumNames.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class InputManager : public Singleton<InputManager> {
public:
    enum class Status : int32_t { Listening = 0, Aiming = 1 };

    Status status = Status::Listening;
    engine::Vec2 _aimingDirection;            // unit screen direction of the last aim, (0, 0) at start
    engine::Vec2 currentPoint;                // last pointer position, screen pixels
    engine::Ref<engine::SceneObject> center;  // the point aimed from (the player's arm pivot)
    engine::Vec2 _centerPos;                  // screen position of center at the last sample
    bool inhibited = true;

    // Raised on each release that ends an aim, with the length of the aiming direction
    // (1 for a real aim, 0 when the finger was exactly on the centre).
    static inline engine::Slot<float> ShootPerformedAction;

    static void RegisterType();

    engine::Vec2 AimingDirection() const { return _aimingDirection; }
    void SetAimingDirection(engine::Vec2 d) { _aimingDirection = d; }
    // (length, angle in degrees) of the aiming direction.
    engine::Vec2 AimingDirectionPolar() const;
    bool IsAiming() const { return status == Status::Aiming; }

    void SetCenter(engine::Transform& t);
    void Inhibit() { inhibited = true; }
    void SetListening() { inhibited = false; }
    // Aims at overrideMousePos (screen pixels; (0, 0): the pointer) without a drag. The depth
    // of the centre takes part in the normalisation, so the direction is a little shorter than 1.
    void TutorialTapShoot(const engine::Vec3& playerWorldCenter, engine::Vec2 overrideMousePos);
    // Where the player points: the pointer, or the stick's aim point while a controller aims.
    engine::Vec2 PointedAt() const;
    // The pointer, or a touch that began this frame, is over a UI element.
    static bool IsPointerOverUI();

    void OnUpdate() override;

private:
    engine::Camera* ProjectionCamera();
    void UpdateCenter();
    void UpdateAim();
    // True when the controller drives the aim this frame.
    bool UpdateGamepadAim();

    bool gamepadAiming_ = false;    // an aim of the controller's is under way
    bool gamepadPointing_ = false;  // the controller aimed last (until the finger comes down)
    bool WaitingForTutorialShot();
};

template <>
struct engine::EnumNames<InputManager::Status> {
    static constexpr engine::EnumName<InputManager::Status> values[] = {{InputManager::Status::Listening, "Listening"},
                                                                        {InputManager::Status::Aiming, "Aiming"}};
};
