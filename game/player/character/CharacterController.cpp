#include "game/player/character/CharacterController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SceneExtensions.h"
#include "game/player/character/ArmAimBehaviour.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileController.h"

namespace {
constexpr float kHalf = 0.5f;
constexpr std::string_view kEnemyProjectileLayer = "EnemyProjectile";
constexpr float kExplosionLift = 0.25f;  // added to the unit direction away from the blast
// Of a shot's push, the speed per N*s given to the whole body (the rest spins the bone hit).
constexpr float kThrowShare = 0.12f;
constexpr float kThrowLift = 0.3f;  // and its share lifting the body, so it falls away rather than sliding

// Seconds until every particle system of a spawned effect has played out: its cycle plus the
// longest particle life. Zero when nothing in it ends by itself (no systems, or a loop).
float EffectLifetime(const engine::SceneObject& effect) {
    float longest = 0;
    for (const engine::ParticleSystem* ps : effect.GetAllInChildren<engine::ParticleSystem>(true)) {
        // A single looping system makes the whole effect count as endless, and SpawnAt then
        // schedules no removal.
        if (ps->main.loop) return 0;
        // A particle born at the very end of the cycle still lives its full time: a 2 second cycle
        // with lives of up to 0.5 seconds gives 2.5.
        longest = std::max(longest, ps->main.duration + ps->main.startLifetime.max);
    }
    return longest;
}
}  // namespace

void CharacterController::RegisterType() {
    engine::Reflect<CharacterController>("CharacterController")
        .Field("ProjectileVelocity", &CharacterController::ProjectileVelocity)
        .Field("armAngleOffset", &CharacterController::armAngleOffset)
        .Field("headshotHeightThreshold", &CharacterController::headshotHeightThreshold)
        .Field("Body", &CharacterController::Body)
        .Required()
        .Field("RotatingArmPivot", &CharacterController::RotatingArmPivot)
        .Required()
        .Field("AimPoint", &CharacterController::AimPoint)
        .Field("hitParticle", &CharacterController::hitParticle)
        .Field("bloodParticle", &CharacterController::bloodParticle)
        .Field("_rigidbody", &CharacterController::_rigidbody)
        .Required()
        .Field("_collider", &CharacterController::_collider)
        .Field("_onPlatform", &CharacterController::_onPlatform)
        .Field("CharacterRenderer", &CharacterController::CharacterRenderer)
        .Method("Resurrect", &CharacterController::Resurrect)
        .Method("SetGunReady", &CharacterController::SetGunReady);
}

void CharacterController::OnCreate() {
    rb = Get<engine::RigidBody>();
    cmb = Body->Get<CharacterMateriaBehaviour>();
    CharAnimator = Body->Get<engine::Animator>();
    if (!_collider) _collider = Get<engine::CapsuleCollider>();
    ragdoll = sceneObject()->GetInChildren<engine::Ragdoll>(true);
    gunController = sceneObject()->GetInChildren<Guns::GunBase>(true);
    if (!CharacterRenderer) CharacterRenderer = Body->GetInChildren<engine::RenderComponent>();
    aimArm = Body->GetInChildren<ArmAimBehaviour>(true);
}

void CharacterController::OnDestroy() {
    // The gun may have been detached by SetFalling; it goes with its owner.
    if (gunController && !gunController->transform().IsChildOf(&transform()))
        engine::Destroy(gunController->sceneObject());
}

// Found on first use and then kept; the search is repeated only while the reference is empty.
engine::Camera* CharacterController::MainCam() {
    if (!mainCam) mainCam = engine::Camera::main();
    return mainCam.Get();
}

bool CharacterController::IsRendered() {
    engine::Camera* cam = MainCam();
    if (!cam || !CharacterRenderer) return false;
    // The body is drawn in parts; their joint box is the body's box, so an arm or a gun in the
    // hand reaching into view counts even while the capsule is outside it.
    engine::Bounds box = CharacterRenderer->bounds();
    drawnParts_.clear();
    Body->GetAllInChildren<engine::RenderComponent>(drawnParts_);
    for (const engine::RenderComponent* part : drawnParts_) box.Encapsulate(part->bounds());
    return RendererExtensions::IsVisibleFrom(box, *cam);
}

// The capsule's centre is in local space, so it goes through the transform; without a capsule the
// object's own position stands in.
engine::Vec3 CharacterController::WorldCapsuleCenter() const {
    return _collider ? transform().TransformPoint(_collider->center()) : transform().position();
}

engine::Vec3 CharacterController::CurrentVelocity() const { return rb ? rb->velocity() : engine::Vec3::Zero(); }

// A world y value. With a capsule height of 2 and the default threshold of 0.5, headshots begin 2
// * 0.5 * 0.5 = 0.5 above the centre. A threshold of 0 puts the line at the centre, and without a
// capsule it is the object's own y.
float CharacterController::HeadshotHeight() const {
    float height = _collider ? _collider->height() : 0;
    return WorldCapsuleCenter().y + height * kHalf * headshotHeightThreshold;
}

ProjectileController* CharacterController::ProjectileShoot(const engine::Vec3& startingPoint,
                                                           const engine::Vec3& startingDir, float vel,
                                                           std::string_view layerNameToSet) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return nullptr;
    engine::SceneObject* o = pool->instantiate("Projectile");
    ProjectileController* projectile = o ? o->Get<ProjectileController>() : nullptr;
    if (!projectile) return nullptr;
    // Decided by comparing the layer's name, so the flag is set on every shot, also clearing what
    // a reused projectile carried from its last shooter.
    projectile->IsEnemyBullet = layerNameToSet == kEnemyProjectileLayer;
    int layer = engine::LayerMask::NameToLayer(layerNameToSet);
    // A negative index means the name matches no layer, and the projectile then keeps the layer it
    // already has.
    if (layer >= 0) o->SetLayer(layer);
    projectile->Init(startingPoint, startingDir, vel);
    // Must follow Init, which receives the new starting point; cleared earlier, a reused
    // projectile could draw a streak from its previous place.
    projectile->ClearTrail();
    return projectile;
}

void CharacterController::SpawnAt(const engine::TemplateRef& effect, const engine::Vec3& position,
                                  const engine::Quat& rotation) const {
    // Effects are optional, so an unset one simply spawns nothing.
    if (effect.empty()) return;
    engine::SceneObject* spawned = effect.Instantiate(nullptr, position, rotation);
    // A one-shot effect goes once it has played out, so hits and deaths leave nothing behind.
    if (float seconds = spawned ? EffectLifetime(*spawned) : 0; seconds > 0) engine::Destroy(spawned, seconds);
}

void CharacterController::Die(std::optional<engine::Vec3> contactPoint) {
    if (!Died.IsEmpty()) Died.Raise();
    if (rb) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
    if (gunController) gunController->SetFalling(true);
    // A dead arm hangs from its shoulder; it no longer aims.
    if (aimArm) aimArm->SetEnabled(false);
    engine::Vec3 p = contactPoint.value_or(transform().position());
    PlayerController* player = PlayerController::Instance.Get();
    engine::Vec3 look = player ? (p - player->transform().position()).Normalized() : engine::Vec3::Zero();
    // A zero direction (the player's own death without a contact point) keeps the default pose.
    engine::Quat rotation = look.SqrLength() > 0 ? engine::Quat::LookRotation(look) : engine::Quat::Identity();
    SpawnAt(bloodParticle, p, rotation);
}

void CharacterController::Resurrect() {
    if (ragdoll) ragdoll->SetState(engine::Ragdoll::State::Alive);
    if (rb) {
        rb->SetVelocity(engine::Vec3::Zero());
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
    if (_collider) _collider->SetEnabled(true);
    if (aimArm) aimArm->SetEnabled(true);
    if (!gunController) return;
    gunController->SetFalling(false);
    if (cmb && cmb->Type == CharacterType::Enemy && cmb->EnemyGun && cmb->LeftHandJoint)
        SceneObjectExtension::ParentAndActivate(*cmb->EnemyGun, cmb->LeftHandJoint->transform(), true);
}

// Changes only the ragdoll's state; its mode stays as it was, unlike in SetRagdollActive.
void CharacterController::SetRagdollFrozen(bool val) {
    if (ragdoll) ragdoll->SetState(val ? engine::Ragdoll::State::Frozen : engine::Ragdoll::State::Alive);
}

void CharacterController::SetRagdollActive() {
    if (!ragdoll) return;
    ragdoll->SetMode(engine::Ragdoll::Mode::Active);
    ragdoll->SetState(engine::Ragdoll::State::Alive);
}

void CharacterController::ShotKick() {
    if (CharAnimator) CharAnimator->SetTrigger("Shoot");
    if (aimArm) aimArm->Kick();
}

void CharacterController::FallAsRagdoll() {
    if (!ragdoll) return;
    ragdoll->SetMode(engine::Ragdoll::Mode::Active);
    ragdoll->SetState(engine::Ragdoll::State::Dead);
    if (rb) ragdoll->AddVelocity(rb->velocity());
}

void CharacterController::ThrowBody(const engine::Vec3& impulse, const engine::Vec3& at) {
    if (!ragdoll || !ragdoll->hasBodies()) return;
    float push = impulse.Length();
    ragdoll->AddVelocity(impulse * kThrowShare + engine::Vec3{0, push * kThrowShare * kThrowLift, 0});
    ragdoll->AddImpulseAtPosition(ragdoll->NearestMuscle(at), impulse, at);
}

void CharacterController::PushAwayFrom(const engine::Vec3& barrelPosition, float speed) {
    // The lift is added after normalizing, so the result is not exactly unit length. A character 3
    // units to the right of the barrel gets (1, 0.25, 0), which at speed 8 becomes a velocity of
    // (8, 2, 0).
    engine::Vec3 away = (transform().position() - barrelPosition).Normalized() + engine::Vec3{0, kExplosionLift, 0};
    // Replaces the current velocity instead of adding to it, so earlier movement does not alter
    // the throw.
    if (rb) rb->SetVelocity(away * speed);
}

void CharacterController::SetGunReady(bool val) {
    if (gunController) gunController->SetReady(val);
}
