// ProjectileController: a pooled shot (pool "Projectile", tag "Projectile"). Flies straight
// at constant speed in real time, so it keeps full speed in slow motion; hits at most one
// IProjectileTarget (the target decides what the hit means) and returns to the pool when it
// leaves the screen.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/effects/Gradient.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Collider;
class RenderComponent;
class RigidBody;
class TrailRenderer;
class SceneObject;
}  // namespace engine

class ProjectileController : public engine::Component {
public:
    bool IsEnemyBullet = false;
    engine::Color PlayerTint{1, 1, 1, 1};
    engine::Color EnemyTint{1, 0, 0, 1};
    // Trail colours from the head (time 0) to the tail (time 1), alpha included.
    engine::Gradient PlayerTrail = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    engine::Gradient EnemyTrail = engine::Gradient::Between({1, 0, 0, 1}, {1, 0, 0, 0});
    engine::Ref<engine::RigidBody> rb;               // filled at creation
    engine::Ref<engine::RenderComponent> _renderer;  // filled at creation: the first renderer below
    engine::Ref<engine::TrailRenderer> _trail;       // filled at creation: the first trail below
    engine::Vec3 _dir;                               // flight direction
    float _vel = 0;                                  // world units per real second
    bool hasHit = false;
    engine::Ref<engine::Camera> mainCam;  // taken when first started
    // Told about each hit, with the object hit.
    engine::Slot<engine::SceneObject*> OnHit;

    static void RegisterType();

    // Prepares a projectile taken from the pool (IsEnemyBullet and the layer are set before).
    void Init(const engine::Vec3& pos, const engine::Vec3& dir, float velocity);
    // Erases the trail a reused projectile drew before.
    void ClearTrail();
    // The tint Init chose for this shot's side (player or enemy).
    const engine::Color& currentTint() const { return tint_; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    bool IsOnScreen() const;
    void ApplyTint();
    engine::Ref<engine::Collider> collider_;
    engine::Color tint_;
};
