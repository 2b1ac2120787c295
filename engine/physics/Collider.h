// Collider: the base of the shape components (BoxCollider, SphereCollider, CapsuleCollider).
// A collider belongs to the nearest enabled RigidBody on its object or above it; without one
// it is a static collider. Several solid colliders under one body make a compound body.
// Changes (enabled, isTrigger, shape, a parent body appearing) take effect on the next
// physics step; queries made before it see the world of the last step plus these changes.
// A collider leaving the world (disabled, its object deactivated, destroyed) ends its pairs:
// the exits reach the components that are still enabled, after the next step, or at once
// while it is being destroyed (the collider is still valid during those calls).
#pragma once

#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
public:
    static void RegisterType();
    ~Collider() override;

    // A trigger reports OnTriggerBegin/End and never pushes or is pushed. Default false.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

    // For a trigger moved by hand (static or kinematic): sweep the shape from its pose at the
    // previous step to the new one, so everything crossed in between is reported (begin on
    // this step, end on the next when no longer touching). Off by default.
    bool continuous = false;

    // World-space bounds of the shape at the object's current pose.
    Bounds bounds() const;
    // The point of the collider nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(const Vec3& point) const;
    // The body this collider moves with, or nullptr for a static collider (as of the last
    // physics step or query).
    RigidBody* attachedRigidbody() const;

    // The shape in world space at the object's current pose, scale applied.
    ShapeGeometry WorldGeometry() const;
    // The shape relative to the object's pose (position and rotation), scale applied.
    virtual ShapeGeometry LocalGeometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Shape parameters changed: the world rebuilds the shape on the next step.
    void ShapeChanged();
    // The object's world scale with every axis made positive (shapes ignore mirroring).
    Vec3 AbsoluteScale() const;

private:
    friend class PhysicsWorld;
    friend class BulletWorld;
    int32_t handle_ = -1;  // record in the physics world
    Vec3 center_{};
    bool isTrigger_ = false;
};

}  // namespace engine
