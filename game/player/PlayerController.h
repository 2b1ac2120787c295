// The player character. Only the members the game flow calls are here; the character itself
// is built with the combat code.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/CharacterController.h"

class PlayerController : public CharacterController {
public:
    // The one player, published at creation.
    static inline engine::Ref<PlayerController> Instance;

    bool canDie = false;  // deaths are possible; true only while a level is being played

    void OnCreate() override { Instance = this; }

    // The body's velocity (zero without one).
    engine::Vec3 Velocity() const;
    void SetGunDown();
    void SetGunReady(bool ready);
    void SetGunInDir(float angle);
    void TriggerAnimation(const char* triggerName);
    bool IsAnyEnemyInDirectionFromCenter(engine::Vec3& playerCenter);
    void Shoot(float strongeness);
    void Reposition(const engine::Vec3& position);
    void Init();
};
