// PlayerController: deadly contacts (saws, mortal knives), hits by enemy projectiles, the
// explosion that throws the body, and death.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/enemies/Knife.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/SawController.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraManager.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/input/InputManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace {
constexpr float kExplosionFlightSeconds = 0.5f;
constexpr int kDeathSoundVariants = 3;
}  // namespace

// Returns once dead is set, so touching several hazards kills only once. An object tagged Obstacle
// kills whether or not it carries a SawController; the component only decides whether blood is
// switched on.
void PlayerController::OnTriggerBegin(engine::Collider& other) {
    if (dead || !canDie) return;
    engine::SceneObject* o = other.sceneObject();
    if (o->CompareTag("Obstacle")) {
        if (auto* saw = o->Get<SawController>()) saw->SetBloodOn(true);
        Die();
    } else if (o->CompareTag("Knife")) {
        Knife* knife = o->Get<Knife>();
        // A knife without the component, or with isMortal unset, leaves the player untouched and
        // spawns no hit particle.
        if (!knife || !knife->isMortal) return;
        SpawnAt(hitParticle, o->transform().position(), engine::Quat::Identity());
        Die();
    }
}

// Die tests canDie itself, so while that is false a hit still spawns the particle and removes the
// projectile, but the player lives on.
void PlayerController::OnProjectileHit(ProjectileController& projectileSource) {
    if (dead) return;
    SpawnAt(hitParticle, projectileSource.transform().position(), engine::Quat::Identity());
    Die();
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->destroy(projectileSource.sceneObject());
}

void PlayerController::OnExplosion(ExplosiveBarrelBehaviour& source) {
    if (dead || !canDie) return;
    StartRoutine(ExplosionRoutine(source.transform().position(), source.explosionPushForce));
}

// dead is set before the first wait, so further contacts, hits and blasts are ignored while the
// body flies. The closing Die still goes through because it tests canDie and not dead; if canDie
// has turned false by then, it does nothing.
engine::Routine PlayerController::ExplosionRoutine(engine::Vec3 barrelPosition, float pushForce) {
    StuckArm();
    Korvel::EventManager::Invoke("PlayerDied");
    // With the flag down GroundCheck returns early, so a thrown body coming to rest is not taken
    // for a landing, unless LeaveGround raises the flag again.
    canGroundCheck = false;
    dead = true;
    co_await engine::EndOfFrame();
    PushAwayFrom(barrelPosition, pushForce);
    co_await engine::EndOfFrame();
    SetRagdollActive();
    // The qualified call runs only the base class's part of dying. The freeze, the sound and the
    // game-over steps of the override wait until the flight is over.
    CharacterController::Die();
    status = Status::autoRotating;
    co_await engine::WaitSeconds(kExplosionFlightSeconds);
    Die();
}

// --- death

void PlayerController::Die(std::optional<engine::Vec3> contactPoint) {
    if (!canDie) return;
    CharacterController::Die(contactPoint);
    if (rb) {
        rb->SetVelocity(engine::Vec3::Zero());
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    SetRagdollFrozen(true);
    // Standing, the body has no ragdoll to hold it: the hit shows in the animation.
    if (CharAnimator) CharAnimator->SetTrigger("Hit");
    dead = true;
    if (gunController) gunController->SetReady(false);
    InputManager::Instance()->Inhibit();
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        for (engine::SceneObject* p : engine::FindAllWithTag("Projectile")) pool->destroy(p);
    if (CameraManager* cameras = CameraManager::InstanceOrNull())
        cameras->CameraSwitch(CameraManager::CameraType::Game, CameraManager::CameraType::Final);
    // Read once, so the choice of screen here and the flag set at the end agree even if a listener
    // of the signals raised in between changes the mode.
    bool challenge = ChallengeOn();
    if (challenge) {
        if (ShowChallengeFailed) ShowChallengeFailed->Raise();
    } else {
        KUI::KUITemplateManager* ui = KUI::KUITemplateManager::Instance();
        // The lambda runs after delayShowGameOver, when the UI may be gone, so it holds a Ref and
        // tests it instead of keeping the raw pointer.
        engine::Ref<KUI::KUITemplateManager> uiRef(ui);
        StartRoutine(GameManager::Instance()->WaitAndCall(ui->delayShowGameOver, [uiRef] {
            if (uiRef) uiRef->ShowGameLost();
        }));
    }
    int level = LevelManager::Instance()->Current();
    // The level number ends the event name: level 7 gives "Rewarded:SkipLevel:Suggested:Level_7".
    Korvel::Analytics::KanalyticsManager::OnDesigEvent("Rewarded:SkipLevel:Suggested:Level_" + std::to_string(level));
    VibrationEvents::Heavy();
    Korvel::EventManager::Invoke("PlayerDied");
    if (GameFailed) GameFailed->Raise();
    if (GameEnded) GameEnded->Raise();
    // With isWoman null the "die" sound is used.
    bool woman = isWoman && isWoman->Value();
    Korvel::Audio::SoundManager::Instance()->PlaySound(woman ? "die_woman" : "die", kDeathSoundVariants);
    if (!challenge) GameManager::Instance()->GameOverInLastSession = true;
}
