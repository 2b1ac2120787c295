// Axis-aligned box in world space: collider and renderer bounds, visibility tests.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Bounds() = default;
    // The second argument is the full size and is halved here: size (2, 4, 6) is stored as extents
    // (1, 2, 3).
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
    }
    // The boxes meet when, on each axis, the centres are no further apart than both extents added;
    // touching faces count.
    bool Intersects(const Bounds& o) const {
        Vec3 d = o.center - center;
        return std::fabs(d.x) <= extents.x + o.extents.x && std::fabs(d.y) <= extents.y + o.extents.y &&
               std::fabs(d.z) <= extents.z + o.extents.z;
    }
    // A default Bounds is a point at the origin, not an empty box, so growing one by (5, 5, 5)
    // gives a box from 0 to 5.
    void Encapsulate(const Vec3& p) { *this = FromMinMax(Min(min(), p), Max(max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(Min(min(), b.min()), Max(max(), b.max())); }
    Vec3 ClosestPoint(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return {Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y), Clamp(p.z, lo.z, hi.z)};
    }
    // Bounds of this box after an affine transform.
    Bounds Transformed(const Mat4& m) const;
};

inline Bounds Bounds::Transformed(const Mat4& m) const {
    Vec3 c = m.MultiplyPoint3x4(center);
    Vec3 e;
    // Absolute values let each box axis add its full reach: a quarter turn about z takes extents
    // (1, 2, 3) to (2, 1, 3).
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.m[0][row]) * extents.x + std::fabs(m.m[1][row]) * extents.y + std::fabs(m.m[2][row]) * extents.z;
    Bounds b;
    // Set field by field, because the two-argument constructor would halve e.
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
