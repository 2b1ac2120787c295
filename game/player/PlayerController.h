// PlayerController: the player's character. Each release fires one projectile along the aim
// and the recoil throws the character the other way; a shot from a platform is paid when the
// character leaves it, landing refills the magazine. Also owns the three slow motions
// (PlayerControllerSlowMotion.cpp), the landing test (PlayerControllerLanding.cpp), deadly
// contacts and death (PlayerControllerDeath.cpp) and revival (PlayerControllerRevival.cpp).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/data/LayerMaskField.h"
#include "engine/physics/Physics.h"
#include "engine/routines/Routine.h"
#include "game/core/Settings.h"
#include "game/level_objects/IExplodable.h"
#include "game/player/character/CharacterController.h"
#include "game/player/guns/IProjectileTarget.h"

class GameSignal;
class SharedBool;

class PlayerController : public CharacterController, public IProjectileTarget, public IExplodable {
public:
    enum class Status : int32_t { autoRotating = 0, directRotating = 1 };

    // The player's speed (world units per second) at or below which it counts as standing.
    static constexpr float kRestSpeed = 0.1f;
    // Where a shot starts: this far from the arm pivot along the aim, and this far below it.
    static constexpr float kMuzzleDistance = 1.5f;
    static constexpr float kMuzzleDrop = 0.1f;

    SharedBool* isWoman = nullptr;         // the worn skin is female: selects the death sound
    float MinShootInterval = 0.1f;         // least real seconds between two shots
    engine::Ref<engine::SceneObject> Gun;  // the gun, whose local rotation revival restores
    Settings* settings = nullptr;          // the game's tuning (required)
    GameSignal* ShowChallengeFailed = nullptr;
    bool _firstJump = false;   // a shot was fired while standing; its bullet is owed
    engine::Vec3 last;         // the arm pivot's local Euler angles held when not aiming
    float fixedDeltaTime = 0;  // the physics step at creation
    static inline engine::Ref<PlayerController> Instance;
    engine::RoutineHandle slowMotionRoutine;
    engine::Quat _initialGunRotation;
    engine::RaycastHit shootSphereCastHits;  // one entry: only the first hit is seen
    engine::RaycastHit enemyAtGunPointHits;
    engine::Ref<engine::Animator> NoBulletSign;
    bool canDie = false;  // true only while a level is being played
    engine::LayerMaskField slowMoLayers;
    float startingDistanceFromCamera = 0;
    float lastShootTime = 0;  // real time of the last fired shot
    bool canGroundCheck = false;
    int enemiesShotCurrClip = 0;  // enemies hit since the last landing
    Status status = Status::directRotating;
    GameSignal* GameEnded = nullptr;
    GameSignal* GameFailed = nullptr;
    SharedBool* challengeMode = nullptr;
    int currentBullets = 0;  // may go below zero when shooting is unlimited
    float xOff = 0;          // degrees of tilt about x removed from the arm pivot

    static void RegisterType();

    // --- shooting and recoil
    int CurrentBullets() const { return currentBullets; }
    // A shot would go off now: bullets left, or shooting is unlimited.
    bool CanShoot() const { return currentBullets > 0 || InfiniteOn() || ChallengeOn(); }
    void SetCurrentBullets(int value);
    engine::Vec3 Velocity() const;
    // The start of a shot aimed along `unitAim` (unit, plane of play) from the arm pivot at
    // `pivot`, at the pivot's depth.
    static engine::Vec3 MuzzleFrom(const engine::Vec3& pivot, engine::Vec2 unitAim);
    void ShootWrapper(float strongness);
    void Shoot(float strongeness);
    float Recoil(Settings::RecoilMode mode) const;
    ProjectileController* ProjectileShoot(const engine::Vec3& startingPoint, const engine::Vec3& startingDir, float vel,
                                          std::string_view layerNameToSet) override;
    void IncDoubleKillCounter(engine::SceneObject* hitObject);
    void SetGunInDir(float angle);
    void SetGunDown();
    void RefreshAimPoint();
    bool IsAnyEnemyInDirectionFromCenter(engine::Vec3& playerCenter);
    void NewGunEquipped();
    void TriggerAnimation(std::string_view triggerName);

    // --- slow motion, landing, death and revival
    void TriggerCameraInSlowMo(float duration);
    void TriggerCameraSlowMotionInOut(float duration);
    engine::Routine SlowMotionRoutine();
    bool IsSlowMotionRunning() const;
    void GroundCheck();
    void GroundReset();
    void OnProjectileHit(ProjectileController& projectileSource) override;
    void OnExplosion(ExplosiveBarrelBehaviour& source) override;
    void Die(std::optional<engine::Vec3> contactPoint = std::nullopt) override;
    void Resurrect() override;
    void Init();
    void Reposition(const engine::Vec3& position);
    void StuckArm();
    void UnstuckArm();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnContactEnd(const engine::Contact& contact) override;

private:
    bool ChallengeOn() const;
    bool InfiniteOn() const;
    Settings::RecoilMode CurrentRecoilMode() const;
    void SpendBullet();
    void LoosenMuscles();
    void ApplyArmAngle(float angle);
    void ProbeSlowMotion(const engine::Vec3& from, const engine::Vec2& n);
    void SetTimeScale(float x);
    void StartCameraZoom(float distance, float seconds);
    float LevelCameraDistance() const;
    void OnPlayerDiedEvent();
    void OnEnemyDiedEvent();
    void LeaveGround();
    engine::Routine ExplosionRoutine(engine::Vec3 barrelPosition, float pushForce);
    void HookDoubleKillCounter(ProjectileController& projectile);
    std::vector<engine::Ref<ProjectileController>> hookedProjectiles_;  // carry the counter already
    // A bullet was spent since the gun was last refilled: only then does a landing throw the
    // empty magazine (the refill that follows a level's set-up or a gun change throws none).
    bool spentSinceRefill_ = false;
    bool aimedThisLevel_ = false;           // the gun's sight is held hidden until then
    std::optional<float> pendingArmAngle_;  // SetGunInDir's angle, applied on a later frame
    uint64_t pendingArmFrame_ = 0;
};

template <>
struct engine::EnumNames<PlayerController::Status> {
    static constexpr engine::EnumName<PlayerController::Status> values[] = {
        {PlayerController::Status::autoRotating, "autoRotating"},
        {PlayerController::Status::directRotating, "directRotating"}};
};
