/*
 * Drives the player's shooting, arm pose, bullet count and speed limit. A shot arrives from the
 * input action through ShootWrapper to Shoot, which pushes the body against the aim, launches a
 * projectile, may start slow motion and queues an arm angle. OnLateUpdate applies that angle a
 * frame later and otherwise follows the aim or holds the last pose. Bullet changes go through
 * SetCurrentBullets and SpendBullet, which keep the gun's ready state in step, while OnPhysicsStep
 * caps the speed that repeated recoil can build up.
 */
#include "game/player/PlayerController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/enemies/EnemyController.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/input/InputManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/KUIActions.h"

namespace {
constexpr float kProbeRadius = 1.0f;
// Reach in world units of both the slow motion sphere and the ray that looks for an enemy under
// the pointer.
constexpr float kProbeDistance = 100.0f;
constexpr float kSmallRecoilFactor = 0.65f;
constexpr int kStrongRecoilFactor = 2;
constexpr float kGunDownDelay = 0.1f;
constexpr float kStraightDown = -90.0f;
constexpr int kDoubleKill = 2;
constexpr int kShotSoundVariants = 3;
}  // namespace

void PlayerController::RegisterType() {
    engine::Reflect<PlayerController>("PlayerController")
        .Base<CharacterController>()
        .Field("isWoman", &PlayerController::isWoman)
        .Field("MinShootInterval", &PlayerController::MinShootInterval)
        .Field("Gun", &PlayerController::Gun)
        .Field("settings", &PlayerController::settings)
        .Required()
        .Field("ShowChallengeFailed", &PlayerController::ShowChallengeFailed)
        .Field("NoBulletSign", &PlayerController::NoBulletSign)
        .Field("canDie", &PlayerController::canDie)
        .Field("slowMoLayers", &PlayerController::slowMoLayers)
        .Field("status", &PlayerController::status)
        .Field("GameEnded", &PlayerController::GameEnded)
        .Field("GameFailed", &PlayerController::GameFailed)
        .Field("challengeMode", &PlayerController::challengeMode)
        .Field("xOff", &PlayerController::xOff)
        .Method("NewGunEquipped", &PlayerController::NewGunEquipped)
        .Method("SetGunDown", &PlayerController::SetGunDown)
        .Method("Init", &PlayerController::Init)
        .Method("TriggerAnimation", &PlayerController::TriggerAnimation);
}

// --- set-up

void PlayerController::OnCreate() {
    CharacterController::OnCreate();
    if (!Instance) {
        // The first player created keeps the Instance slot. A later one destroys its own object
        // and returns before it registers any listener, so events are not handled twice.
        Instance = this;
    } else if (Instance.Get() != this) {
        engine::Destroy(sceneObject());
        return;
    }
    // Without a camera the distance keeps its previous value.
    if (CameraBehaviour* camera = CameraBehaviour::InstanceOrNull())
        startingDistanceFromCamera = camera->DistanceFromPlayer();
    fixedDeltaTime = engine::Time::fixedDeltaTime();
    Korvel::EventManager::StartListening("PlayerDied", this, &PlayerController::OnPlayerDiedEvent, true);
    Korvel::EventManager::StartListening("EnemyDied", this, &PlayerController::OnEnemyDiedEvent, true);
}

void PlayerController::OnEnable() {
    InputManager::ShootPerformedAction.Add(this, &PlayerController::ShootWrapper);
    InputManager* input = InputManager::Instance();
    // The input manager itself is the receiver here: opening the pause menu inhibits input and
    // closing it makes it listen again.
    KUI::KUIActions::PauseOpenAction.Add(input, &InputManager::Inhibit);
    KUI::KUIActions::PauseCloseAction.Add(input, &InputManager::SetListening);
}

void PlayerController::OnStart() {
    InputManager::Instance()->SetCenter(RotatingArmPivot->transform());
    // OnLateUpdate writes this pose back whenever the player is not aiming, so it needs a sensible
    // value before the first ApplyArmAngle.
    last = {0, 0, armAngleOffset};
    status = Status::directRotating;
    canGroundCheck = true;
}

void PlayerController::OnDestroy() {
    CharacterController::OnDestroy();
    // A duplicate being destroyed must not clear the slot held by the real player.
    if (Instance.Get() == this) Instance = nullptr;
}

// --- bullets

bool PlayerController::ChallengeOn() const { return challengeMode && challengeMode->Value(); }
bool PlayerController::InfiniteOn() const { return settings->InfiniteBullets; }

void PlayerController::SetCurrentBullets(int value) {
    currentBullets = value;
    // A refill starts a new count, so the mark left by SpendBullet is cleared along with it.
    spentSinceRefill_ = false;
    if (gunController) gunController->SetReady(value > 0);
}

// A body the physics has put to sleep stands still, whatever slow drift it fell asleep with:
// read as moving, a body asleep on a ledge's corner would never land (no reload, no win).
engine::Vec3 PlayerController::Velocity() const {
    return _rigidbody->IsSleeping() ? engine::Vec3{} : _rigidbody->velocity();
}

void PlayerController::SpendBullet() {
    // Bullets are free only when the infinite setting and challenge mode are both on; then the
    // count, the spent mark and the counter on screen all stay untouched.
    if (InfiniteOn() && ChallengeOn()) return;
    --currentBullets;
    spentSinceRefill_ = true;
    // Going from 1 to 0 makes the gun not ready at once, without waiting for a refused shot.
    if (gunController) gunController->SetReady(currentBullets > 0);
    Korvel::GameUI::UIProjectileCounter::OnRemove.Raise();
}

// --- shooting

engine::Vec3 PlayerController::MuzzleFrom(const engine::Vec3& pivot, engine::Vec2 unitAim) {
    // Expects a unit vector: a longer one would push the muzzle out beyond kMuzzleDistance. Aiming
    // straight up, (0, 1), gives the pivot's x and a y of pivot.y - kMuzzleDrop + kMuzzleDistance.
    return {pivot.x + kMuzzleDistance * unitAim.x, pivot.y - kMuzzleDrop + kMuzzleDistance * unitAim.y, pivot.z};
}

void PlayerController::ShootWrapper(float strongness) {
    // Set before the tutorial check, so even a shot swallowed at the jump_first step ends the held
    // sight in OnLateUpdate.
    aimedThisLevel_ = true;
    if (GameManager::Instance()->tutorialStep == GameManager::TutorialStep::jump_first) return;
    Shoot(strongness);
}

Settings::RecoilMode PlayerController::CurrentRecoilMode() const {
    // Shoot and OnPhysicsStep both ask here, so the kick and the speed cap follow the same mode.
    return ChallengeOn() ? settings->recoilModeChallenge : settings->recoilMode;
}

float PlayerController::Recoil(Settings::RecoilMode mode) const {
    // With a base of 10, Strong gives 20, Small gives 6.5 and any other mode gives 10.
    int base = settings->RecoilBaseVelocity;
    if (mode == Settings::RecoilMode::Strong) return float(kStrongRecoilFactor * base);
    if (mode == Settings::RecoilMode::Small) return float(base) * kSmallRecoilFactor;
    return float(base);
}

void PlayerController::Shoot(float /*strongeness*/) {
    // Unscaled time keeps the minimum interval the same in real seconds while slow motion is
    // running.
    float now = engine::Time::unscaledTime();
    if (now - lastShootTime < MinShootInterval) return;
    if (CanShoot()) {
        // A shot fired while standing is the jump and costs no bullet; only shots in the air are
        // paid for.
        if (_onPlatform)
            _firstJump = true;
        else
            SpendBullet();
        InputManager* input = InputManager::Instance();
        engine::Vec2 a = input->AimingDirection();
        if (rb) {
            float r = Recoil(CurrentRecoilMode());
            engine::Vec3 v = rb->velocity();
            // Recoil is added to the current velocity, opposite to the aim. The aim is used at its
            // own length here, while the muzzle position below uses the normalized copy.
            rb->SetVelocity({v.x - r * a.x, v.y - r * a.y, v.z});
        }
        engine::Vec2 n = a.Normalized();
        engine::Vec3 p = MuzzleFrom(RotatingArmPivot->transform().position(), n);
        // The arm pivot may sit in front of or behind the body, so the projectile takes the body's
        // depth instead.
        p.z = transform().position().z;
        ProjectileShoot(p, {a.x, a.y, 0}, ProjectileVelocity, "PlayerProjectile");
        if (gunController) gunController->Shot();
        ShotKick();
        SetGunInDir(input->AimingDirectionPolar().y);
        if (settings->SlowMotion) ProbeSlowMotion(p, n);
        VibrationEvents::Medium();
        if (CameraBehaviour* camera = CameraBehaviour::InstanceOrNull()) camera->Shake();
        // Recorded only for shots really fired, so a refusal for lack of bullets does not start a
        // new interval.
        lastShootTime = now;
    } else {
        if (NoBulletSign) NoBulletSign->SetBool("IsOpen", true);
        Korvel::GameUI::UIProjectileCounter::OnGlowChange.Raise(true);
    }
    LoosenMuscles();
}

// Looser muscles while airborne; landing restores full weights (GroundReset).
void PlayerController::LoosenMuscles() {
    if (!ragdoll) return;
    ragdoll->SetMode(engine::Ragdoll::Mode::Active);
    // Muscle 0 and muscle 7 keep their weights. The size check in the loop lets a ragdoll with
    // fewer than twelve muscles pass without reading beyond its list.
    constexpr int kFirst = 1, kLast = 11, kSkipped = 7;
    constexpr float kMapping = 0.7f, kMuscle = 0.5f, kPin = 0.5f;
    for (int i = kFirst; i <= kLast && i < int(ragdoll->muscles.size()); ++i) {
        if (i == kSkipped) continue;
        engine::Ragdoll::Muscle& m = ragdoll->muscles[size_t(i)];
        m.mappingWeight = kMapping;
        m.muscleWeight = kMuscle;
        m.pinWeight = kPin;
    }
}

void PlayerController::ProbeSlowMotion(const engine::Vec3& from, const engine::Vec2& n) {
    // The cast reports one hit, so anything else on slowMoLayers that is struck before the enemy
    // prevents the slow motion.
    if (!engine::Physics::SphereCast(from, kProbeRadius, {n.x, n.y, 0}, shootSphereCastHits, kProbeDistance,
                                     slowMoLayers.value))
        return;
    engine::Collider* c = shootSphereCastHits.collider;
    if (!c || !c->sceneObject()->CompareTag("Enemy")) return;
    // The tagged collider can belong to a child of the character, so the search goes up through
    // the parents.
    CharacterController* enemy = c->sceneObject()->GetInParent<CharacterController>();
    if (!enemy || !enemy->IsRendered()) return;
    slowMotionRoutine = StartRoutine(SlowMotionRoutine());
}

ProjectileController* PlayerController::ProjectileShoot(const engine::Vec3& startingPoint,
                                                        const engine::Vec3& startingDir, float vel,
                                                        std::string_view layerNameToSet) {
    ProjectileController* projectile =
        CharacterController::ProjectileShoot(startingPoint, startingDir, vel, layerNameToSet);
    Korvel::Audio::SoundManager::Instance()->PlaySound("gun", kShotSoundVariants);
    // The launch can yield no projectile; the sound has played by then and only the hook is
    // skipped.
    if (projectile) HookDoubleKillCounter(*projectile);
    return projectile;
}

// A reused pooled projectile must carry the counter exactly once. Removing and adding it on
// every shot would copy the projectile's handler list each time (a heap allocation per shot),
// so the projectiles already carrying it are remembered and left as they are.
void PlayerController::HookDoubleKillCounter(ProjectileController& projectile) {
    for (const auto& p : hookedProjectiles_)
        if (p.Get() == &projectile) return;
    // Removing first keeps a single entry even if the projectile already had the handler but was
    // not in the remembered list.
    projectile.OnHit.Remove(this, &PlayerController::IncDoubleKillCounter);
    projectile.OnHit.Add(this, &PlayerController::IncDoubleKillCounter);
    hookedProjectiles_.emplace_back(&projectile);
}

void PlayerController::IncDoubleKillCounter(engine::SceneObject* hitObject) {
    engine::Log::Debugf("Bullet hit %s", hitObject ? hitObject->name().c_str() : "null");
    EnemyController* enemy = hitObject ? hitObject->Get<EnemyController>() : nullptr;
    if (!enemy) return;
    // The first enemy hit raises the count to 1 and returns; the second reaches 2, shows the
    // banner and resets to 0, so a third hit begins a new pair.
    if (++enemiesShotCurrClip < kDoubleKill) return;
    UIInstantGratificationManager::Instance()->ShowGratification(UIInstantGratificationManager::Kind::DoubleKill,
                                                                 enemy->TopGratificationPosition());
    enemiesShotCurrClip = 0;
}

// --- the arm

void PlayerController::ApplyArmAngle(float angle) {
    engine::Transform& pivot = RotatingArmPivot->transform();
    // Sets the world rotation: the tilt by -xOff is applied first, then the turn about the forward
    // axis by the angle in degrees plus the arm's offset.
    pivot.SetRotation(engine::Quat::AngleAxis(angle + armAngleOffset, engine::Vec3::Forward()) *
                      engine::Quat::AngleAxis(-xOff, engine::Vec3::Right()));
    // Kept in local angles, because OnLateUpdate restores it with SetLocalEulerAngles.
    last = pivot.localEulerAngles();
}

void PlayerController::OnLateUpdate() {
    InputManager* input = InputManager::Instance();
    if (input->IsAiming()) aimedThisLevel_ = true;
    if (gunController) gunController->HoldSight(!aimedThisLevel_);  // a gun equipped later is held too
    // An angle queued in frame 100 is applied in frame 101. This stands before the status check
    // below, so a pending shot pose is still applied while celebrating.
    if (pendingArmAngle_ && engine::Time::frameCount() > pendingArmFrame_) {
        ApplyArmAngle(*pendingArmAngle_);
        pendingArmAngle_.reset();
    }
    if (GameManager::Instance()->status == GameManager::Status::Celebrating || status != Status::directRotating) return;
    // The pose is written every frame in both cases, so it overrides whatever moved the pivot
    // earlier in the frame.
    if (input->IsAiming())
        ApplyArmAngle(input->AimingDirectionPolar().y);
    else
        RotatingArmPivot->transform().SetLocalEulerAngles(last);
}

// On the next frame, like a zero wait of GameManager::WaitAndCall, but without starting a
// routine (and allocating its frame) for every shot.
void PlayerController::SetGunInDir(float angle) {
    // There is one slot: a second call before the angle is applied replaces the first and restarts
    // the wait.
    pendingArmAngle_ = angle;
    pendingArmFrame_ = engine::Time::frameCount();
}

void PlayerController::SetGunDown() {
    // The callback runs 0.1 s later, when the player may already be destroyed, so it holds a Ref
    // and tests it instead of capturing this.
    engine::Ref<PlayerController> self(this);
    StartRoutine(GameManager::Instance()->WaitAndCall(kGunDownDelay, [self] {
        if (self) self->ApplyArmAngle(kStraightDown);
    }));
}

// The leading :: names the marker component's class, since plain AimPoint inside this class is the
// member being set. With no marker among the children the member becomes null.
void PlayerController::RefreshAimPoint() {
    ::AimPoint* marker = sceneObject()->GetInChildren<::AimPoint>(true);
    AimPoint = marker ? marker->sceneObject() : nullptr;
}

bool PlayerController::IsAnyEnemyInDirectionFromCenter(engine::Vec3& playerCenter) {
    // The caller receives the centre even when the result is false.
    playerCenter = WorldCapsuleCenter();
    engine::Camera* cam = MainCam();
    if (!cam) return false;
    engine::Vec2 pointer = InputManager::Instance()->PointedAt();
    engine::Vec3 d = (engine::Vec3{pointer.x, pointer.y, 0} - cam->WorldToScreenPoint(playerCenter)).Normalized();
    int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    // Layer 8, for example, gives the mask 256. An unknown layer name gives an empty mask instead
    // of a shift by a negative number, which would be undefined.
    uint32_t mask = enemyLayer >= 0 ? 1u << enemyLayer : 0u;
    if (!engine::Physics::Raycast(playerCenter, {d.x, d.y, 0}, kProbeDistance, enemyAtGunPointHits, mask)) return false;
    CharacterController* enemy = enemyAtGunPointHits.sceneObject()->Get<CharacterController>();
    return enemy && enemy->IsRendered();
}

void PlayerController::NewGunEquipped() {
    // The animation plays only in the gun shop; equipping a gun at any other time leaves the
    // animator alone.
    if (GameManager::Instance()->status == GameManager::Status::GunShop && CharAnimator)
        CharAnimator->SetTrigger("newGun");
}

void PlayerController::TriggerAnimation(std::string_view triggerName) {
    if (CharAnimator) CharAnimator->SetTrigger(triggerName);
}

// --- speed cap

void PlayerController::OnPhysicsStep() {
    float cap = Recoil(CurrentRecoilMode());
    engine::Vec3 v = _rigidbody->velocity();
    float speed = v.Length();
    // Scales the whole vector, so the direction is kept: with a cap of 10, a velocity of (9, 12,
    // 0) has speed 15 and becomes (6, 8, 0). A body at rest never reaches the division.
    if (speed > cap) _rigidbody->SetVelocity(v * (cap / speed));
}
