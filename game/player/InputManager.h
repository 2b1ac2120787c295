// The one-finger input. Only the members the game flow uses are here; aiming itself is built
// with the combat code.
#pragma once

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

class InputManager : public Singleton<InputManager> {
public:
    bool inhibited = true;  // when true all input is ignored; starts true

    engine::Vec2 AimingDirection() const { return _aimingDirection; }
    void SetAimingDirection(engine::Vec2 direction) { _aimingDirection = direction; }
    void TutorialTapShoot(const engine::Vec3& playerWorldCenter, engine::Vec2 overrideMousePos);

private:
    engine::Vec2 _aimingDirection;
};
