/*
 * Plays the visible side of a gun: shells and magazines thrown from pools, muzzle flash, shot
 * animation, laser sight and the fall on death. The owner's calls drive it, and parts that are not
 * set are skipped. The laser depends on two flags, readiness and the sight hold: it is scaled up
 * only when the gun is ready and the sight is not held, so the code that changes one flag checks
 * the other.
 */
#include "game/player/guns/Simple.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/level_objects/PoolManager.h"

namespace Guns {
namespace {
constexpr float kLaserSeconds = 0.25f;
constexpr float kSpinFactor = 1000.0f;  // angular velocity change per unit of the random draw
}  // namespace

void Simple::RegisterType() {
    engine::Reflect<Simple>("Guns.Simple")
        .Base<GunBase>()
        .Field("Laser", &Simple::Laser)
        .Field("GunFireParticles", &Simple::GunFireParticles);
}

void Simple::OnCreate() {
    GunBase::OnCreate();
    rb = sceneObject()->GetInChildren<engine::RigidBody>(true);
    _anim = Get<engine::Animator>();
    // The full width has to be read before a tween or a hold changes it.
    if (Laser) _laserScale = Laser->transform().localScale().x;
}

void Simple::Shot() {
    GunBase::Shot();
    EjectShell();
    if (GunFireParticles) GunFireParticles->Play();
    if (_anim) _anim->SetTrigger("TriggerShoot");
}

void Simple::EjectShell() {
    if (!bulletDropPoint) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* shell = pool ? pool->instantiate("Bullet") : nullptr;
    if (!shell) return;
    shell->transform().SetPosition(bulletDropPoint->transform().position());
    float a = engine::Random::Range(-1.0f, 0.0f), b = engine::Random::Range(1.0f, 2.0f);
    float c = engine::Random::Range(0.0f, 1.0f), m = engine::Random::Range(2.0f, 3.0f);
    if (auto* body = shell->Get<engine::RigidBody>()) {
        // The push is -3 to 0 in x, 2 to 6 in y and 0 to 3 in z; a = -0.5, b = 1.5, c = 0.5 and m
        // = 2 give (-1, 3, 1).
        body->AddForce({a * m, b * m, c * m}, engine::ForceMode::Impulse);
        body->AddTorque(engine::Vec3{a, b, c} * kSpinFactor, engine::ForceMode::VelocityChange);
    }
}

void Simple::Reloaded(bool spent) {
    GunBase::Reloaded(spent);
    EjectMagazine(spent);
}

void Simple::EjectMagazine(bool spent) {
    if (!magazineDropPoint) return;
    // Drawn on every refill: whether a magazine flies must not shift the run's random sequence
    // (the same seed plays the same game).
    float a = engine::Random::Range(-1.0f, 1.0f), b = engine::Random::Range(1.0f, 2.0f);
    float m = engine::Random::Range(2.0f, 3.0f);
    // When nothing was spent the pool is not asked, and the method ends with only the draws made.
    PoolManager* pool = spent ? PoolManager::InstanceOrNull() : nullptr;
    engine::SceneObject* magazine = pool ? pool->instantiate("GunMagazine") : nullptr;
    if (!magazine) return;
    magazine->transform().SetPosition(magazineDropPoint->transform().position());
    if (auto* body = magazine->GetInChildren<engine::RigidBody>()) {
        // Here a runs from -1 to 1, so a magazine may fly to either side, with no push in z.
        body->AddForce({a * m, b * m, 0}, engine::ForceMode::Impulse);
        body->AddTorque(engine::Vec3{a, b, 0} * kSpinFactor, engine::ForceMode::VelocityChange);
    }
}

void Simple::SetReady(bool val) {
    GunBase::SetReady(val);
    if (val)
        SetLaserOn();
    else
        SetLaserOff();
}

void Simple::SetLaserOn() {
    // The status starts true, so a first call changes nothing, and a repeated one does not restart
    // the tween.
    if (_laserStatus) return;
    _laserStatus = true;
    // While the sight is held only the status is stored; HoldSight(false) reads it later to decide
    // whether the laser grows back.
    if (Laser && !sightHeld_) engine::Tweens::ScaleXTo(Laser->transform(), _laserScale, kLaserSeconds);
}

void Simple::SetLaserOff() {
    if (!_laserStatus) return;
    _laserStatus = false;
    if (Laser && !sightHeld_) engine::Tweens::ScaleXTo(Laser->transform(), 0, kLaserSeconds);
}

void Simple::HoldSight(bool held) {
    if (held == sightHeld_) return;
    sightHeld_ = held;
    if (!Laser) return;
    engine::Transform& t = Laser->transform();
    // A scale tween still running would go on writing x and undo the hold.
    engine::Tweens::KillTarget(t);
    if (held) {
        engine::Vec3 s = t.localScale();
        t.SetLocalScale({0, s.y, s.z});
    } else if (_laserStatus) {
        engine::Tweens::ScaleXTo(t, _laserScale, kLaserSeconds);
    }
}

void Simple::SetFalling(bool val) {
    GunBase::SetFalling(val);
    transform().SetParent(nullptr, true);
    if (!rb) return;
    // Falling hands the body to physics with gravity; false makes it kinematic again.
    rb->SetIsKinematic(!val);
    rb->SetUseGravity(val);
    float a = engine::Random::Range(0.0f, 1.0f), b = engine::Random::Range(1.0f, 2.0f);
    float c = engine::Random::Range(0.0f, 1.0f);
    rb->AddTorque(engine::Vec3{a, b, c} * kSpinFactor, engine::ForceMode::VelocityChange);
}

}  // namespace Guns
