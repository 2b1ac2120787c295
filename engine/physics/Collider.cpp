/*
 * Ties a collider component to its record in the Bullet world. Enabling, disabling, destruction
 * and shape edits are passed on to BulletWorld, while the geometry functions compute afresh from
 * the Transform on each call. OnEnable may create the physics world; the other notifications use
 * Find and do nothing without one.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::~Collider() {
    // A collider freed without OnDestroy (its world went first, or it never went live).
    if (handle_ >= 0)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->bullet().ColliderDestroyed(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the value it already has causes no shape change, unlike SetCenter, which reports
    // each call.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without a record there is nothing to refresh, so values can be set before the collider is
    // live.
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->bullet().ColliderChanged(*this);
}

ShapeGeometry Collider::WorldGeometry() const {
    ShapeGeometry g = LocalGeometry();
    const Transform& t = transform();
    Quat q = t.rotation();
    // LocalGeometry has already scaled the offset, so only rotation and translation are applied;
    // scaling here would count it twice.
    g.position = t.position() + q * g.position;
    g.rotation = q * g.rotation;
    return g;
}

Bounds Collider::bounds() const {
    Aabb a = WorldGeometry().Bounds();
    return Bounds::FromMinMax(a.min, a.max);
}

Vec3 Collider::AbsoluteScale() const {
    Vec3 s = transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vec3 Collider::ClosestPoint(const Vec3& point) const { return WorldGeometry().ClosestPoint(point); }

RigidBody* Collider::attachedRigidbody() const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->bullet().AttachedBody(*this) : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Get().bullet().ColliderEnabled(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->bullet().ColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->bullet().ColliderDestroyed(*this);
}

void Collider::RegisterType() {
    Reflect<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter)
        .Field("continuous", &Collider::continuous);
}

}  // namespace engine
