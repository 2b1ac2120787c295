/*
 * Runs a living enemy as a small state machine and takes a dying one from the hit to its removal.
 * A shooter's timer starts an aim, the arm tween ends in Checking, one update tests whether the
 * enemy is rendered, and the next one fires and returns to Idle, from where a patrol goes on. A
 * projectile, an Obstacle trigger or an explosion leads to Die, which counts the kill and drops
 * the body, and then to StopAndDestroy. These three entries test the dead flag first, so that an
 * enemy is counted once.
 */
#include "game/enemies/EnemyController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/Knife.h"
#include "game/enemies/OffscreenIndicatorTarget.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/yMath.h"
#include "game/services/SoundManager.h"

namespace {
constexpr float kFacingYaw = 90.0f;
constexpr float kFacingTolerance = 10.0f;
constexpr float kGratificationHeight = 0.75f;  // capsule heights above the centre
constexpr float kIdleLead = 0.3f;              // the "idle" trigger comes this long before an aim
constexpr float kMaxStartOffset = 2.0f;
constexpr float kAimSeconds = 0.5f;
constexpr float kLowerAfterShotSeconds = 0.2f;
constexpr float kLowerOffScreenSeconds = 0.3f;
constexpr float kArmDownOffset = 270.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kStabRadius = 1.5f;
constexpr float kStabProbeHeight = 1.0f;
constexpr int kDeathAnimations = 4;
constexpr float kExplosionPushShare = 0.5f;
constexpr float kDefaultDisappearTime = 2.0f;
constexpr int kKillSoundVariants = 3;
constexpr float kShotPush = 9.0f;  // N*s a projectile gives the body it kills
}  // namespace

void EnemyController::RegisterType() {
    engine::Reflect<EnemyController>("EnemyController")
        .Base<CharacterController>()
        .Field("_movementKind", &EnemyController::_movementKind)
        .Field("_attackKind", &EnemyController::_attackKind)
        .Field("shootingInterval", &EnemyController::shootingInterval)
        .Field("startingRandomOffset", &EnemyController::startingRandomOffset);
}

// Only a yaw within 10 degrees of 90 counts as right. Everything else is left, including the -90
// that OnTravelStarted sets.
bool EnemyController::facingRight() const {
    return yMath::Approximately(transform().eulerAngles().y, kFacingYaw, kFacingTolerance);
}

engine::Vec3 EnemyController::TopGratificationPosition() const {
    float height = _collider ? _collider->height() : 0;
    return WorldCapsuleCenter() + engine::Vec3{0, kGratificationHeight * height, 0};
}

float EnemyController::DisappearTime() const {
    Settings* s = GameManager::Instance()->settings;
    return s ? s->DeathEnemiesDisappearTime : kDefaultDisappearTime;
}

// --- set-up

void EnemyController::OnCreate() {
    CharacterController::OnCreate();
    if (auto* marker = sceneObject()->GetInChildren<OffscreenIndicatorTarget>(true))
        offscreenArrowTarget = marker->sceneObject();
    // Parts are fetched only for the kind that uses them, so later code tests the pointer as well
    // as the kind.
    if (_movementKind == MovementKind::Moving) autoMove = Get<AutoMove>();
    if (_attackKind == AttackKind::Shooter) gunController = sceneObject()->GetInChildren<Guns::GunBase>(true);
    if (_attackKind == AttackKind::Stabber) knife = sceneObject()->GetInChildren<Knife>(true);
}

void EnemyController::OnEnable() {
    // Die switches the animator to unscaled time; enabling puts it, and the ragdoll's target
    // animator, back on game time.
    if (CharAnimator) CharAnimator->updateMode = engine::Animator::UpdateMode::Normal;
    if (ragdoll)
        if (auto* target = dynamic_cast<engine::Animator*>(ragdoll->targetAnimator.Get()))
            target->updateMode = engine::Animator::UpdateMode::Normal;
    if (_movementKind == MovementKind::Moving && autoMove)
        autoMove->TravelStarted.Add(this, &EnemyController::OnTravelStarted);
    // A static enemy that does not shoot becomes a stabber, so Unarmed lasts only on moving ones.
    // This has to precede Dress, which picks gun or knife from the final kind.
    if (_movementKind == MovementKind::Static && _attackKind != AttackKind::Shooter) _attackKind = AttackKind::Stabber;
    // An enemy turned into a stabber here was not one at creation: it still needs its knife.
    if (_attackKind == AttackKind::Stabber && !knife) knife = sceneObject()->GetInChildren<Knife>(true);
    Dress();
}

void EnemyController::OnStart() {
    if (_movementKind == MovementKind::Moving && autoMove) autoMove->StartMovement();
    status = Status::Idle;
}

// Also runs when a paused leg resumes, which brings the run animation back after an aim. A
// direction with x of 0 turns the body left.
void EnemyController::OnTravelStarted() {
    float yaw = autoMove && autoMove->CurrentDirection().x > 0 ? kFacingYaw : -kFacingYaw;
    transform().SetEulerAngles({0, yaw, 0});
    if (CharAnimator) CharAnimator->SetTrigger("run");
}

void EnemyController::Dress() {
    CharacterMateriaBehaviour* dresser = sceneObject()->GetInChildren<CharacterMateriaBehaviour>(true);
    if (!dresser) return;
    dresser->Type = CharacterType::Enemy;
    dresser->gun = _attackKind == AttackKind::Shooter;
    dresser->knife = _attackKind == AttackKind::Stabber;
    dresser->Dress();
}

// --- each frame

void EnemyController::OnUpdate() {
    if (dead || GameManager::Instance()->status != GameManager::Status::Playing) return;
    if (_attackKind == AttackKind::Shooter) {
        bool aimStarted = false;
        UpdateShooterTimer(aimStarted);
        // The switch waits for the next update, so a freshly started aim is not handled in the
        // same frame.
        if (aimStarted) return;
    }
    switch (status) {
        case Status::Shooting:
            // Fires from the point and direction stored during Checking, with z at 0 to keep the
            // shot in the x-y plane.
            ProjectileShoot(temp_aim_point, {_aimingDir.x, _aimingDir.y, 0}, ProjectileVelocity, "EnemyProjectile");
            ShotKick();
            LowerArm(kLowerAfterShotSeconds);
            status = Status::Idle;
            break;
        case Status::Checking:
            // The angle dates from StartAim, so a player who moves while the arm turns is not
            // followed.
            _aimingDir = yMath::PolarToCartesian(1, _targetAimAngle);
            if (IsRendered()) {
                // Stored while the animator is still off and the arm holds its aimed pose; once
                // enabled below, the animator may move the arm before the shot.
                temp_aim_point = AimPoint ? AimPoint->transform().position() : transform().position();
                status = Status::Shooting;
            } else {
                // An enemy that is not rendered gives up the shot and waits a whole interval for
                // its next aim.
                LowerArm(kLowerOffScreenSeconds);
                status = Status::Idle;
            }
            if (CharAnimator) CharAnimator->SetEnabled(true);
            break;
        case Status::Idle:
            if (_movementKind == MovementKind::Moving) {
                status = Status::Moving;
                if (autoMove) autoMove->Unpause();
            }
            TryStab();
            break;
        case Status::Moving:
        case Status::ReachingAimPosition:
            break;
    }
}

void EnemyController::UpdateShooterTimer(bool& aimStarted) {
    _timer += engine::Time::deltaTime();
    // With an interval of 3 the "idle" trigger comes at 2.7 s. idle_set limits it to one per
    // cycle, and StartAim clears it.
    if (!idle_set && _timer >= shootingInterval - kIdleLead) {
        if (CharAnimator) CharAnimator->SetTrigger("idle");
        idle_set = true;
    }
    float threshold = shootingInterval;
    if (startingRandomOffset && firstTime) threshold += engine::Random::Range(0.0f, kMaxStartOffset);
    if (_timer < threshold) return;
    StartAim();
    aimStarted = true;
}

void EnemyController::StartAim() {
    firstTime = false;
    _timer = 0;
    idle_set = false;
    PlayerController* player = PlayerController::Instance.Get();
    engine::Vec3 d = player ? (player->WorldCapsuleCenter() - WorldCapsuleCenter()).Normalized() : engine::Vec3{};
    _targetAimAngle = yMath::CartesianToPolar(d.x, d.y).y;
    // The animator would overwrite the arm rotation that the tween is about to drive; Checking
    // turns it on again.
    if (CharAnimator) CharAnimator->SetEnabled(false);
    // Facing right, the half turn about y mirrors the arm, so the angle is mirrored too. With an
    // offset of 0 and a target at 30 degrees, z becomes 150 facing right and 30 facing left.
    engine::Quat to = facingRight() ? engine::Quat::Euler(0, kHalfTurn, armAngleOffset + kHalfTurn - _targetAimAngle)
                                    : engine::Quat::Euler(0, 0, armAngleOffset + _targetAimAngle);
    // The enemy may be destroyed before the tween ends, so the callback holds a Ref and tests it
    // rather than using a bare this.
    engine::Ref<EnemyController> self(this);
    engine::Tweens::RotateTo(RotatingArmPivot->transform(), to, kAimSeconds).OnComplete([self] {
        if (self) self->status = Status::Checking;
    });
    if (_movementKind == MovementKind::Moving && autoMove) autoMove->Pause();
    // A status that is already Checking is kept, so the pending check is not lost.
    if (status != Status::Checking) status = Status::ReachingAimPosition;
}

void EnemyController::LowerArm(float seconds) {
    // Both sides share one z: the right-facing aim formula at 270 degrees gives offset - 90, the
    // same turn as offset + 270. Only the yaw differs.
    engine::Quat down = engine::Quat::Euler(0, facingRight() ? kHalfTurn : 0, armAngleOffset + kArmDownOffset);
    engine::Tweens::RotateTo(RotatingArmPivot->transform(), down, seconds);
}

void EnemyController::TryStab() {
    if (_movementKind != MovementKind::Static || _attackKind != AttackKind::Stabber || _stabbing) return;
    engine::Vec3 centre = transform().position() + engine::Vec3{0, kStabProbeHeight, 0};
    if (!engine::Physics::CheckSphere(centre, kStabRadius, engine::LayerMask::GetMask({"Player"}))) return;
    // Nothing in these methods clears the flag, so a player who stays in range does not set off
    // the trigger again each frame.
    _stabbing = true;
    if (CharAnimator) CharAnimator->SetTrigger("Stab");
}

// Die only sets the flag; the animation is triggered at the next physics step, once, with a name
// such as "Death 3".
void EnemyController::OnPhysicsStep() {
    if (!dead || triggered_dead_animation) return;
    triggered_dead_animation = true;
    if (CharAnimator)
        CharAnimator->SetTrigger("Death " + std::to_string(engine::Random::Range(1, kDeathAnimations + 1)));
}

// --- hits and deaths

void EnemyController::OnProjectileHit(ProjectileController& projectileSource) {
    if (dead) return;
    engine::Vec3 at = projectileSource.transform().position();
    // The headshot test uses the point of the capsule nearest to the projectile, not the
    // projectile's own position, which may lie outside the body.
    engine::Vec3 p = _collider ? _collider->ClosestPoint(at) : at;
    if (p.y >= HeadshotHeight())
        UIInstantGratificationManager::Instance()->ShowGratification(UIInstantGratificationManager::Kind::Headshot,
                                                                     TopGratificationPosition());
    // Die comes first because it turns the body into a ragdoll, which the push then throws. The
    // direction is normalized, so the push does not depend on the projectile's speed.
    Die(p);
    ThrowBody(projectileSource._dir.Normalized() * kShotPush, p);
    StopAndDestroy();
    SpawnAt(hitParticle, at, engine::Quat::Identity());
    // Goes back to the pool last, since its direction is still read above.
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->destroy(projectileSource.sceneObject());
}

void EnemyController::ScheduleGunRemoval() {
    if (gunController) engine::Destroy(gunController->sceneObject(), DisappearTime());
}

void EnemyController::OnTriggerBegin(engine::Collider& other) {
    if (dead) return;
    ScheduleGunRemoval();
    if (other.sceneObject()->CompareTag("Obstacle")) {
        Die();
        StopAndDestroy();
    }
}

// Does not test dead itself: each call adds a kill and plays the sound, so callers must check
// beforehand.
void EnemyController::Die(std::optional<engine::Vec3> contactPoint) {
    CharacterController::Die(contactPoint);
    FallAsRagdoll();
    if (offscreenArrowTarget) engine::Destroy(offscreenArrowTarget.Get());
    if (knife) knife->Disable();
    dead = true;
    if (CharAnimator) {
        // Death can come in the middle of an aim, when StartAim has the animator switched off.
        // Unscaled time keeps the death animation at full speed while game time is slowed.
        CharAnimator->SetEnabled(true);
        CharAnimator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    }
    ScoreManager::Instance()->AddToCurrent(1);
    Korvel::Audio::SoundManager::Instance()->PlaySound("kill", kKillSoundVariants);
    Korvel::EventManager::Invoke("EnemyDied");
}

void EnemyController::RequestDeath(std::optional<engine::Vec3> contactPoint) {
    Die(contactPoint);
    StopAndDestroy();
}

void EnemyController::StopAndDestroy() {
    // The body stays for DisappearTime, and an active AutoMove would keep walking it along the
    // route.
    if (_movementKind == MovementKind::Moving && autoMove) autoMove->SetEnabled(false);
    engine::Destroy(sceneObject(), DisappearTime());
}

void EnemyController::OnExplosion(ExplosiveBarrelBehaviour& source) {
    if (dead) return;
    // Position and force are passed by value, so the routine does not need the barrel in later
    // frames.
    StartRoutine(ExplosionRoutine(source.transform().position(), source.explosionPushForce));
}

engine::Routine EnemyController::ExplosionRoutine(engine::Vec3 barrelPosition, float pushForce) {
    co_await engine::EndOfFrame();
    // A force of 100 pushes with 50 here; the kill follows one frame later.
    PushAwayFrom(barrelPosition, pushForce * kExplosionPushShare);
    co_await engine::EndOfFrame();
    // A second blast, or a hit, may have killed it while the push was on its way: one kill only.
    if (dead) co_return;
    SetRagdollActive();
    RequestDeath();
}
