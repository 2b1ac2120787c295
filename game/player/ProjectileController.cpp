/*
 * Flies a pooled shot in a straight line and reports the first target it touches. Init prepares
 * the object for each flight, OnUpdate moves it or hands it back to the pool once off screen, and
 * the trigger handler passes the hit to the target.
 */
#include "game/player/ProjectileController.h"

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/IProjectileTarget.h"
#include "game/player/SceneExtensions.h"

void ProjectileController::OnCreate() {
    rb = Get<engine::RigidBody>();
    collider_ = sceneObject()->GetInChildren<engine::Collider>(true);
}

void ProjectileController::OnStart() { mainCam = engine::Camera::main(); }

void ProjectileController::Init(const engine::Vec3& pos, const engine::Vec3& dir, float velocity) {
    tint_ = IsEnemyBullet ? EnemyTint : PlayerTint;
    if (rb) {
        // The body is kinematic because OnUpdate places the shot itself; gravity and forces must
        // not bend its path.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    transform().SetPositionAndRotation(pos, engine::Quat::LookRotation(dir));
    _dir = dir;
    _vel = velocity;
    // Pooled objects are reused, so the mark of the previous flight's hit has to go or the shot
    // would ignore its targets.
    hasHit = false;
}

bool ProjectileController::IsOnScreen() const {
    // Without a camera there is no screen to leave.
    if (!mainCam || !collider_) return true;
    return RendererExtensions::IsVisibleFrom(collider_->bounds(), *mainCam);
}

void ProjectileController::OnUpdate() {
    if (!IsOnScreen()) {
        if (PoolManager* pool = engine::FindFirst<PoolManager>()) pool->destroy(sceneObject());
        return;
    }
    // Unscaled time keeps shots at full speed in slow motion: at speed 20 and a frame of 0.02 real
    // seconds it moves 0.4 for a unit direction.
    transform().Translate(_dir * (_vel * engine::Time::unscaledDeltaTime()));
}

void ProjectileController::OnTriggerBegin(engine::Collider& other) {
    if (hasHit) return;
    engine::SceneObject* hit = other.sceneObject();
    IProjectileTarget* target = nullptr;
    for (const auto& c : hit->components())
        if ((target = dynamic_cast<IProjectileTarget*>(c.get()))) break;
    // Objects without a target component do not use up the hit, and the shot flies on.
    if (!target) return;
    target->OnProjectileHit(*this);
    OnHit.Raise(hit);
    hasHit = true;
}
