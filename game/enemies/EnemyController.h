// EnemyController: an enemy on the character rig. Stands or patrols (AutoMove); shoots at
// the player at a fixed rhythm, stabs when the player comes close, or does nothing. Dies from
// one projectile (a headshot when hit high), a saw or an explosion, counts as one kill and is
// removed after Settings::DeathEnemiesDisappearTime.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/routines/Routine.h"
#include "game/level_objects/IExplodable.h"
#include "game/player/character/CharacterController.h"
#include "game/player/guns/IProjectileTarget.h"

class AutoMove;
class Knife;

class EnemyController : public CharacterController, public IProjectileTarget, public IExplodable {
public:
    enum class MovementKind : int32_t { Static = 0, Moving = 1 };
    enum class AttackKind : int32_t { Shooter = 0, Unarmed = 1, Stabber = 2 };
    enum class Status : int32_t { Idle = 0, Moving = 1, ReachingAimPosition = 2, Checking = 3, Shooting = 4 };

    MovementKind _movementKind = MovementKind::Static;
    AttackKind _attackKind = AttackKind::Shooter;
    float shootingInterval = 3;        // seconds between two aims of a shooter
    bool startingRandomOffset = true;  // delay the first aim by a random extra in [0, 2] s
    engine::Ref<Knife> knife;
    Status status = Status::Idle;
    float _timer = 0;
    float _targetAimAngle = 0;  // degrees
    engine::Ref<AutoMove> autoMove;
    bool firstTime = true;
    engine::Vec2 _aimingDir;
    bool idle_set = false;
    engine::Vec3 temp_aim_point;
    bool triggered_dead_animation = false;
    bool _stabbing = false;
    engine::Ref<engine::SceneObject> offscreenArrowTarget;

    static void RegisterType();

    bool facingRight() const;
    engine::Vec3 TopGratificationPosition() const;

    void OnProjectileHit(ProjectileController& projectileSource) override;
    void OnExplosion(ExplosiveBarrelBehaviour& source) override;
    void Die(std::optional<engine::Vec3> contactPoint = std::nullopt) override;
    void RequestDeath(std::optional<engine::Vec3> contactPoint = std::nullopt);
    void StopAndDestroy();
    void Dress();
    // The gun (if any) goes DeathEnemiesDisappearTime after any trigger contact of a live enemy.
    void ScheduleGunRemoval();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void OnTravelStarted();
    void UpdateShooterTimer(bool& aimStarted);
    void StartAim();
    void LowerArm(float seconds);
    void TryStab();
    float DisappearTime() const;
    engine::Routine ExplosionRoutine(engine::Vec3 barrelPosition, float pushForce);
};

template <>
struct engine::EnumNames<EnemyController::MovementKind> {
    static constexpr engine::EnumName<EnemyController::MovementKind> values[] = {
        {EnemyController::MovementKind::Static, "Static"}, {EnemyController::MovementKind::Moving, "Moving"}};
};
template <>
struct engine::EnumNames<EnemyController::AttackKind> {
    static constexpr engine::EnumName<EnemyController::AttackKind> values[] = {
        {EnemyController::AttackKind::Shooter, "Shooter"},
        {EnemyController::AttackKind::Unarmed, "Unarmed"},
        {EnemyController::AttackKind::Stabber, "Stabber"}};
};
