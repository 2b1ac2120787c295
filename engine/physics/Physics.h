// Scene queries. None allocates: results go to the caller's RaycastHit or fixed buffer.
// Masks are layer bit masks (LayerMask::GetMask); triggers are hit unless told otherwise.
// Queries see the world as of the last step plus the pending enables, disables and changes
// (SyncTransforms also pushes hand moves made since the last step).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{};        // world position of the hit
    Vec3 normal{};       // surface normal at the hit, unit
    float distance = 0;  // from the origin along the direction, world units
    Collider* collider = nullptr;

    RigidBody* rigidBody() const;
    SceneObject* sceneObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = 1.0e30f;

    // First hit of the ray. A collider that contains the origin is not hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t mask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t mask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Collide);
    // First collider met by a sphere swept from origin along direction. Colliders the sphere
    // already overlaps at the origin are not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t mask = LayerMask::kAll,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // The same sweep between two points (a mover's previous and current position).
    static bool SphereCastFromTo(const Vec3& from, const Vec3& to, float radius, RaycastHit& hit,
                                 uint32_t mask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders overlapping the sphere, written to buffer[0..capacity). Overlaps beyond the
    // capacity are dropped; returns how many were written.
    static int OverlapSphere(const Vec3& center, float radius, Collider** buffer, int capacity,
                             uint32_t mask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckSphere(const Vec3& center, float radius, uint32_t mask = LayerMask::kAll,
                            QueryTriggers triggers = QueryTriggers::Collide);
    // The point of the collider nearest to `point` (the point itself when inside).
    static Vec3 ClosestPoint(const Vec3& point, const Collider& collider);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    // Pushes hand-set Transforms into the simulation now instead of before the next step.
    static void SyncTransforms();
};

}  // namespace engine
