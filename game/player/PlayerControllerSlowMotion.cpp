// PlayerController: the three slow motions, the landing test, leaving the ground, death and
// revival.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/economy/GunsManager.h"
#include "game/economy/SkinManager.h"
#include "game/enemies/Knife.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/SawController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/camera/CameraManager.h"
#include "game/player/guns/GunBase.h"
#include "game/player/input/InputManager.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/ProjectileController.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace {
constexpr std::string_view kSlowMoId = "SlowMo";
constexpr std::string_view kCameraZoomId = "CameraZoom";
constexpr float kKillTimeScale = 0.1f;
constexpr float kShotTimeScale = 0.01f;
constexpr float kShotRampSeconds = 0.2f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kRestSpeed = 0.1f;
constexpr float kGroundProbeRadius = 0.25f;
constexpr float kExplosionLift = 0.25f;
constexpr float kExplosionFlightSeconds = 0.5f;
constexpr float kFacingYaw = 90.0f;
constexpr int kDeathSoundVariants = 3;
}  // namespace

// --- slow motion

void PlayerController::SetTimeScale(float x) {
    engine::Time::SetTimeScale(x);
    engine::Time::SetFixedDeltaTime(fixedDeltaTime * x);
}

bool PlayerController::IsSlowMotionRunning() const {
    return slowMotionRoutine.IsValid() && engine::Engine::Get().routines().IsRunning(slowMotionRoutine);
}

void PlayerController::StartCameraZoom(float distance, float seconds) {
    CameraBehaviour* camera = engine::FindFirst<CameraBehaviour>();
    if (!camera) return;
    engine::Tweens::To([camera] { return camera->DistanceFromPlayer(); },
                       [camera](float d) { camera->SetDistanceFromPlayer(d); }, distance, seconds)
        .SetTarget(camera)
        .SetId(kCameraZoomId);
}

// The distance the level is played at: the camera's own for the level's mode (a challenge is
// framed wider), else the one found at creation.
float PlayerController::LevelCameraDistance() const {
    CameraBehaviour* camera = engine::FindFirst<CameraBehaviour>();
    return camera && camera->initialTransposerDist > 0 ? camera->initialTransposerDist : startingDistanceFromCamera;
}

void PlayerController::OnPlayerDiedEvent() {
    if (settings) TriggerCameraInSlowMo(settings->PlayerPostMortemSlowMotionDuration);
}

void PlayerController::OnEnemyDiedEvent() {
    if (settings) TriggerCameraInSlowMo(settings->EnemyPostMortemSlowMotionDuration);
}

void PlayerController::TriggerCameraInSlowMo(float duration) {
    if (IsSlowMotionRunning()) return;
    engine::Tweens::Kill(kSlowMoId);
    engine::Tweens::Kill(kCameraZoomId);
    engine::Time::SetTimeScale(kKillTimeScale);
    engine::Tweens::To([] { return engine::Time::timeScale(); }, [this](float x) { SetTimeScale(x); }, 1.0f, duration)
        .SetTarget(this)
        .SetId(kSlowMoId);
    StartCameraZoom(LevelCameraDistance(), kZoomSeconds);
}

engine::Routine PlayerController::SlowMotionRoutine() {
    engine::Tweens::Kill(kSlowMoId);
    engine::Tweens::Kill(kCameraZoomId);
    auto setter = [this](float x) { SetTimeScale(x); };
    auto getter = [] { return engine::Time::timeScale(); };
    engine::Tweens::To(getter, setter, kShotTimeScale, kShotRampSeconds).SetTarget(this).SetId(kSlowMoId);
    StartCameraZoom(settings ? settings->MaxCameraDistanceFromPlayer : 0, kZoomSeconds);
    co_await engine::WaitRealSeconds(settings ? settings->SlowMotionDuration : 0);
    engine::Tweens::To(getter, setter, 1.0f, kShotRampSeconds).SetTarget(this).SetId(kSlowMoId);
    StartCameraZoom(LevelCameraDistance(), kZoomSeconds);
    slowMotionRoutine = {};
}

void PlayerController::TriggerCameraSlowMotionInOut(float duration) {
    auto setter = [this](float x) { SetTimeScale(x); };
    auto getter = [] { return engine::Time::timeScale(); };
    engine::Tweens::Sequence()
        .Append(engine::Tweens::To(getter, setter, 0.0f, duration / 2).SetTarget(this))
        .Append(engine::Tweens::To(getter, setter, 1.0f, duration / 2).SetTarget(this))
        .SetTarget(this)
        .SetUpdate(engine::TweenUpdate::Real);
}

// --- landing and leaving the ground

void PlayerController::OnUpdate() { GroundCheck(); }

void PlayerController::GroundCheck() {
    if (!canGroundCheck || !rb) return;
    if (rb->velocity().Length() > kRestSpeed) return;
    uint32_t mask = engine::LayerMask::GetMask({"Ground", "Platform", "PlayerPlatform"});
    if (!engine::Physics::CheckSphere(transform().position(), kGroundProbeRadius, mask)) return;
    canGroundCheck = false;
    GroundReset();
}

void PlayerController::GroundReset() {
    _onPlatform = true;
    if (NoBulletSign) NoBulletSign->SetBool("IsOpen", false);
    Korvel::GameUI::UIProjectileCounter::OnGlowChange.Raise(false);
    enemiesShotCurrClip = 0;
    if (gunController && currentBullets < gunController->MaxBullets) {
        currentBullets = gunController->MaxBullets;
        gunController->SetReady(gunController->MaxBullets > 0);
        gunController->Reloaded();
        Korvel::GameUI::UIProjectileCounter::OnReset.Raise();
    }
    if (!ragdoll) return;
    ragdoll->SetMode(engine::Ragdoll::Mode::Disabled);
    // The last three muscles keep their weights.
    constexpr int kUntouchedLast = 3;
    for (int i = 0; i < int(ragdoll->muscles.size()) - kUntouchedLast; ++i) {
        engine::Ragdoll::Muscle& m = ragdoll->muscles[size_t(i)];
        m.mappingWeight = m.muscleWeight = m.pinWeight = 1;
    }
}

void PlayerController::OnContactEnd(const engine::Contact& contact) {
    engine::SceneObject* other = contact.otherObject();
    if (!other) return;
    const std::string& layer = engine::LayerMask::LayerToName(other->layer());
    if (layer == "PlayerPlatform" || layer == "Ground") LeaveGround();
}

void PlayerController::LeaveGround() {
    _onPlatform = false;
    canGroundCheck = true;
    if (_firstJump) {
        _firstJump = false;
        SpendBullet();
    }
    if (settings && settings->SlowMotionOnJump) TriggerCameraSlowMotionInOut(settings->SlowMotionJumpDuration);
}

// --- deadly contacts and hits

void PlayerController::OnTriggerBegin(engine::Collider& other) {
    if (dead || !canDie) return;
    engine::SceneObject* o = other.sceneObject();
    if (o->CompareTag("Obstacle")) {
        if (auto* saw = o->Get<SawController>()) saw->SetBloodOn(true);
        Die();
    } else if (o->CompareTag("Knife")) {
        Knife* knife = o->Get<Knife>();
        if (!knife || !knife->isMortal) return;
        SpawnAt(hitParticle, o->transform().position(), engine::Quat::Identity());
        Die();
    }
}

void PlayerController::OnProjectileHit(ProjectileController& projectileSource) {
    if (dead) return;
    SpawnAt(hitParticle, projectileSource.transform().position(), engine::Quat::Identity());
    Die();
    if (PoolManager* pool = engine::FindFirst<PoolManager>()) pool->destroy(projectileSource.sceneObject());
}

void PlayerController::OnExplosion(ExplosiveBarrelBehaviour& source) {
    if (dead || !canDie) return;
    StartRoutine(ExplosionRoutine(source.transform().position(), source.explosionPushForce));
}

engine::Routine PlayerController::ExplosionRoutine(engine::Vec3 barrelPosition, float pushForce) {
    StuckArm();
    Korvel::EventManager::Invoke("PlayerDied");
    canGroundCheck = false;
    dead = true;
    co_await engine::EndOfFrame();
    engine::Vec3 away = (transform().position() - barrelPosition).Normalized() + engine::Vec3{0, kExplosionLift, 0};
    if (rb) rb->SetVelocity(away * pushForce);
    co_await engine::EndOfFrame();
    if (ragdoll) {
        ragdoll->SetMode(engine::Ragdoll::Mode::Active);
        ragdoll->SetState(engine::Ragdoll::State::Alive);
    }
    CharacterController::Die();
    status = Status::autoRotating;
    co_await engine::WaitSeconds(kExplosionFlightSeconds);
    Die();
}

// --- death and revival

void PlayerController::Die(std::optional<engine::Vec3> contactPoint) {
    if (!canDie) return;
    CharacterController::Die(contactPoint);
    if (rb) {
        rb->SetVelocity(engine::Vec3::Zero());
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    SetRagdollFrozen(true);
    dead = true;
    if (gunController) gunController->SetReady(false);
    InputManager::Instance()->Inhibit();
    if (PoolManager* pool = engine::FindFirst<PoolManager>())
        for (engine::SceneObject* p : engine::FindAllWithTag("Projectile")) pool->destroy(p);
    if (CameraManager* cameras = engine::FindFirst<CameraManager>())
        cameras->CameraSwitch(CameraManager::CameraType::Game, CameraManager::CameraType::Final);
    bool challenge = ChallengeOn();
    if (challenge) {
        if (ShowChallengeFailed) ShowChallengeFailed->Raise();
    } else {
        KUI::KUITemplateManager* ui = KUI::KUITemplateManager::Instance();
        engine::Ref<KUI::KUITemplateManager> uiRef(ui);
        StartRoutine(GameManager::Instance()->WaitAndCall(ui->delayShowGameOver, [uiRef] {
            if (uiRef) uiRef->ShowGameLost();
        }));
    }
    int level = LevelManager::Instance()->Current();
    Korvel::Analytics::KanalyticsManager::OnDesigEvent("Rewarded:SkipLevel:Suggested:Level_" + std::to_string(level));
    VibrationEvents::Heavy();
    Korvel::EventManager::Invoke("PlayerDied");
    if (GameFailed) GameFailed->Raise();
    if (GameEnded) GameEnded->Raise();
    bool woman = isWoman && isWoman->Value();
    Korvel::Audio::SoundManager::Instance()->PlaySound(woman ? "die_woman" : "die", kDeathSoundVariants);
    if (!challenge) GameManager::Instance()->GameOverInLastSession = true;
}

void PlayerController::Resurrect() {
    CharacterController::Resurrect();
    canGroundCheck = true;
    UnstuckArm();
    status = Status::directRotating;
    engine::Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, kFacingYaw, e.z});
    if (Gun) Gun->transform().SetLocalRotation(_initialGunRotation);
    if (CharAnimator) CharAnimator->SetTrigger("idle");
    if (CameraManager* cameras = engine::FindFirst<CameraManager>())
        cameras->CameraSwitch(CameraManager::CameraType::Final, CameraManager::CameraType::Game);
}

void PlayerController::Init() {
    Resurrect();
    int skin = SaveManager::Instance()->gameData->CurrentSkin;
    if (skin >= 0) SkinManager::Instance()->DressSkin(skin);
    if (GunsManager* guns = engine::FindFirst<GunsManager>()) guns->EquipLast();
}

// The ragdoll is switched off around the move so its bodies are rebuilt at the new place
// instead of being dragged there.
void PlayerController::Reposition(const engine::Vec3& position) {
    if (ragdoll) {
        ragdoll->SetMode(engine::Ragdoll::Mode::Disabled);
        ragdoll->SetEnabled(false);
    }
    transform().SetPosition(position);
    if (ragdoll) ragdoll->SetEnabled(true);
}

void PlayerController::StuckArm() { InputManager::Instance()->Inhibit(); }
void PlayerController::UnstuckArm() { InputManager::Instance()->SetListening(); }
