// What OnContactBegin/End receive: the collider met, its body, and (on begin) the contact
// points. Seen from the receiving side: `thisCollider` is the receiver's collider, normals
// point from the other collider towards it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point{};          // world position, midway between the two surfaces
    Vec3 normal{};         // unit, from the other collider towards this one
    float separation = 0;  // negative while penetrating, world units
    float impulse = 0;     // impulse the solver applied at this point in the step, N*s
};

struct Contact {
    static constexpr int kMaxPoints = 4;

    Collider* collider = nullptr;      // the other collider
    RigidBody* rigidBody = nullptr;    // the other collider's body, nullptr when static
    Collider* thisCollider = nullptr;  // the receiver's collider
    ContactPoint points[kMaxPoints];
    int pointCount = 0;  // 0 on end events
    Vec3 normal{};       // mean of the point normals (zero when no points)
    // Velocity of this side relative to the other (this - other) just before the step that
    // made the contact, world units per second.
    Vec3 relativeVelocity{};
    // Total impulse the solver applied to this side in that step, N*s.
    Vec3 impulse{};

    SceneObject* otherObject() const;
};

}  // namespace engine
