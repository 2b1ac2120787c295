// The world-space form of one collider shape (a box, a sphere or a capsule at a pose), with
// the exact tests the colliders and the queries share: bounds, closest point, overlap with a
// sphere. Pure maths, independent of the physics library.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

struct ShapeGeometry {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 position{};
    Quat rotation{};
    // Box: half extents. Sphere: x = radius. Capsule: x = radius, y = half the distance between
    // the centres of its end spheres; its axis is local axis `axis` (0 = x, 1 = y, 2 = z).
    Vec3 dims{0.5f, 0.5f, 0.5f};
    int axis = 1;

    Aabb Bounds() const;
    // The point of the solid shape nearest to p; p itself when it lies inside.
    Vec3 ClosestPoint(const Vec3& p) const;
    bool OverlapsSphere(const Vec3& center, float radius) const;
    // A ray from `origin` along unit `dir`: the distance to where it enters the shape and the
    // surface normal there. A ray starting inside the shape reports no hit.
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance, Vec3& normal) const;
    // A sphere moving from `origin` along unit `dir`: the distance travelled when it first
    // touches the shape, and the shape's normal there. No hit when it overlaps at the start.
    bool SphereCast(const Vec3& origin, const Vec3& dir, float radius, float maxDistance, float& distance,
                    Vec3& normal) const;

    // Capsule: the two end-sphere centres in world space.
    void Segment(Vec3& a, Vec3& b) const;
};

// Distance between the surfaces of two shapes (<= 0 when they overlap; boxes against boxes
// give a lower bound of the true gap, exact for face separations).
float ShapeDistance(const ShapeGeometry& a, const ShapeGeometry& b);

// Nearest point to p on the segment ab.
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);

}  // namespace engine
