#include "engine/physics/ShapeGeometry.h"

#include <cmath>

namespace engine {

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 <= kEpsilon) return a;
    return a + ab * Clamp01(Dot(p - a, ab) / len2);
}

void ShapeGeometry::Segment(Vec3& a, Vec3& b) const {
    Vec3 local{};
    local[axis] = dims.y;
    Vec3 offset = rotation * local;
    a = position - offset;
    b = position + offset;
}

Aabb ShapeGeometry::Bounds() const {
    switch (kind) {
        case Kind::Sphere: {
            Vec3 r{dims.x, dims.x, dims.x};
            return {position - r, position + r};
        }
        case Kind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            Vec3 r{dims.x, dims.x, dims.x};
            return {Min(a, b) - r, Max(a, b) + r};
        }
        case Kind::Box:
        default: {
            // Extent of a rotated box along each world axis: sum of |axis component| x half size.
            Vec3 ax = rotation * Vec3::Right(), ay = rotation * Vec3::Up(), az = rotation * Vec3::Forward();
            Vec3 e{std::fabs(ax.x) * dims.x + std::fabs(ay.x) * dims.y + std::fabs(az.x) * dims.z,
                   std::fabs(ax.y) * dims.x + std::fabs(ay.y) * dims.y + std::fabs(az.y) * dims.z,
                   std::fabs(ax.z) * dims.x + std::fabs(ay.z) * dims.y + std::fabs(az.z) * dims.z};
            return {position - e, position + e};
        }
    }
}

Vec3 ShapeGeometry::ClosestPoint(const Vec3& p) const {
    switch (kind) {
        case Kind::Sphere: {
            Vec3 d = p - position;
            float len = d.Length();
            return len <= dims.x ? p : position + d * (dims.x / len);
        }
        case Kind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            Vec3 c = ClosestPointOnSegment(a, b, p);
            Vec3 d = p - c;
            float len = d.Length();
            return len <= dims.x ? p : c + d * (dims.x / len);
        }
        case Kind::Box:
        default: {
            Quat inv = rotation.Conjugate();
            Vec3 local = inv * (p - position);
            Vec3 clamped{Clamp(local.x, -dims.x, dims.x), Clamp(local.y, -dims.y, dims.y),
                         Clamp(local.z, -dims.z, dims.z)};
            if (clamped == local) return p;
            return position + rotation * clamped;
        }
    }
}

bool ShapeGeometry::OverlapsSphere(const Vec3& center, float radius) const {
    return (ClosestPoint(center) - center).SqrLength() <= radius * radius;
}

}  // namespace engine
