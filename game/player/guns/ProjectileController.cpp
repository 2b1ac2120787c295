/*
 * Moves a pooled shot, colours it for its side and reports what it strikes. Creation caches the
 * body, collider, trail and renderer; Init then sets up each flight, and the side flag has to be
 * set before it because the colours are chosen there. Each update either hands the shot back to
 * the pool once it is off screen or moves it on, while trigger contacts go to the first target
 * component found.
 */
#include "game/player/guns/ProjectileController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/SceneExtensions.h"
#include "game/player/guns/IProjectileTarget.h"

void ProjectileController::RegisterType() {
    engine::Reflect<ProjectileController>("ProjectileController")
        .Field("PlayerTint", &ProjectileController::PlayerTint)
        .Field("EnemyTint", &ProjectileController::EnemyTint)
        .Field("PlayerTrail", &ProjectileController::PlayerTrail)
        .Field("EnemyTrail", &ProjectileController::EnemyTrail);
}

void ProjectileController::OnCreate() {
    rb = Get<engine::RigidBody>();
    collider_ = sceneObject()->GetInChildren<engine::Collider>(true);
    _trail = sceneObject()->GetInChildren<engine::TrailRenderer>(true);
    if (_trail) {  // room for either side's keys, so a shot never allocates for them
        engine::Gradient& g = _trail->colorGradient;
        g.colorKeys.reserve(std::max(PlayerTrail.colorKeys.size(), EnemyTrail.colorKeys.size()));
        g.alphaKeys.reserve(std::max(PlayerTrail.alphaKeys.size(), EnemyTrail.alphaKeys.size()));
    }
    // The trail is a renderer too; the body is the first renderer that is not the trail.
    std::vector<engine::RenderComponent*> renderers;
    sceneObject()->GetAllInChildren<engine::RenderComponent>(renderers, true);
    for (engine::RenderComponent* r : renderers)
        if (r != static_cast<engine::RenderComponent*>(_trail.Get())) {
            _renderer = r;
            break;
        }
}

void ProjectileController::ClearTrail() {
    if (_trail) _trail->Clear();
}

// The side's colours go to this projectile's own material instance and trail gradient; after
// the first shot of each side nothing here allocates (the instance and the keys exist).
void ProjectileController::ApplyTint() {
    if (_renderer) _renderer->material().SetColor("_Tint", tint_);
    if (!_trail) return;
    const engine::Gradient& trail = IsEnemyBullet ? EnemyTrail : PlayerTrail;
    _trail->colorGradient.colorKeys.assign(trail.colorKeys.begin(), trail.colorKeys.end());
    _trail->colorGradient.alphaKeys.assign(trail.alphaKeys.begin(), trail.alphaKeys.end());
}

void ProjectileController::OnStart() { mainCam = engine::Camera::main(); }

// dir should have unit length, since it is multiplied by velocity on each update: length 2 at
// velocity 10 would fly 20 units a second.
void ProjectileController::Init(const engine::Vec3& pos, const engine::Vec3& dir, float velocity) {
    tint_ = IsEnemyBullet ? EnemyTint : PlayerTint;
    ApplyTint();
    if (rb) {
        // Kinematic and without gravity, so forces do not bend the flight; OnUpdate does the
        // moving.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    transform().SetPositionAndRotation(pos, engine::Quat::LookRotation(dir));
    _dir = dir;
    _vel = velocity;
    // Arms a reused shot again, as its last flight may have left this true.
    hasHit = false;
}

// Also true without a collider, so such a shot is not pooled for leaving the view.
bool ProjectileController::IsOnScreen() const {
    // Without a camera there is no screen to leave.
    if (!mainCam || !collider_) return true;
    return RendererExtensions::IsVisibleFrom(collider_->bounds(), *mainCam);
}

void ProjectileController::OnUpdate() {
    if (!IsOnScreen()) {
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->destroy(sceneObject());
        // Stops here so that an object just given back is not moved.
        return;
    }
    transform().Translate(_dir * (_vel * engine::Time::unscaledDeltaTime()));
}

void ProjectileController::OnTriggerBegin(engine::Collider& other) {
    // One shot counts for one target, even if it touches several colliders.
    if (hasHit) return;
    engine::SceneObject* hit = other.sceneObject();
    IProjectileTarget* target = nullptr;
    for (const auto& c : hit->components())
        if ((target = dynamic_cast<IProjectileTarget*>(c.get()))) break;
    // An object without a target component does not use up the hit.
    if (!target) return;
    target->OnProjectileHit(*this);
    // Listeners hear of the hit after the target has dealt with it, so the shot may already be
    // back in the pool.
    OnHit.Raise(hit);
    hasHit = true;
}
