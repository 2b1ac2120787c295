// The physics module's own min/max box for shape maths and broadphase queries; colliders
// hand out engine::Bounds.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vec3 min{};
    Vec3 max{};

    Vec3 center() const { return (min + max) * 0.5f; }
    // Half the size along each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Aabb& o) {
        min = Min(min, o.min);
        max = Max(max, o.max);
    }
};

}  // namespace engine
