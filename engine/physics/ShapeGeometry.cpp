/*
 * Answers geometric queries on posed spheres, capsules and boxes: bounds, closest points,
 * overlaps, ray and sphere casts, and the distance between two shapes. dims.x is the radius of a
 * sphere or capsule and dims.y half a capsule's segment, while a box uses all three as half sizes.
 * Casts become ray tests against the target grown by the moving sphere's radius, and they need a
 * unit direction because the quadratics leave out its squared length. A cast that starts inside
 * the target reports no hit.
 */
#include "engine/physics/ShapeGeometry.h"

#include <cmath>

namespace engine {

// Projects p on the line and clamps the parameter to the segment. With a = (0,0,0), b = (4,0,0), p
// = (6,3,0) it is 24 / 16 = 1.5, clamped to 1, which gives b. A segment of almost no length
// returns a, avoiding a division by zero.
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
            // Half sizes (2,1,1) turned 90 degrees about z give e = (1,2,1).
            Vec3 e{std::fabs(ax.x) * dims.x + std::fabs(ay.x) * dims.y + std::fabs(az.x) * dims.z,
                   std::fabs(ax.y) * dims.x + std::fabs(ay.y) * dims.y + std::fabs(az.y) * dims.z,
                   std::fabs(ax.z) * dims.x + std::fabs(ay.z) * dims.y + std::fabs(az.z) * dims.z};
            return {position - e, position + e};
        }
    }
}

// A point inside the shape is returned as it is, so its distance is 0 and carries no depth.
// OverlapsSphere and ShapeDistance build on this.
Vec3 ShapeGeometry::ClosestPoint(const Vec3& p) const {
    switch (kind) {
        case Kind::Sphere: {
            Vec3 d = p - position;
            float len = d.Length();
            // The inside test also keeps a point at the very centre, where len is 0, from reaching
            // the division.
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
            // The conjugate is the inverse only for a unit quaternion, so rotation must be
            // normalized.
            Quat inv = rotation.Conjugate();
            Vec3 local = inv * (p - position);
            Vec3 clamped{Clamp(local.x, -dims.x, dims.x), Clamp(local.y, -dims.y, dims.y),
                         Clamp(local.z, -dims.z, dims.z)};
            if (clamped == local) return p;
            return position + rotation * clamped;
        }
    }
}

// Touching counts as overlapping, and a centre inside the shape overlaps even at radius 0.
bool ShapeGeometry::OverlapsSphere(const Vec3& center, float radius) const {
    return (ClosestPoint(center) - center).SqrLength() <= radius * radius;
}

namespace {

// Entry of a ray into a sphere; false when it starts inside or misses.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float maxT, float& t, Vec3& n) {
    Vec3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    // From outside, b > 0 means the ray points away from the centre and cannot hit.
    if (cc <= 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root of t^2 + 2bt + cc = 0 is the entry. From (-5,0,0) along +x at a unit sphere
    // in the origin: b = -5, cc = 24, disc = 1, hit = 4.
    float hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max(hit, 0.0f);
    n = (o + d * t - c).Normalized();
    return true;
}

// Entry of a ray into the capsule around segment ab; false when it starts inside or misses.
bool RayCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float r, float maxT, float& t, Vec3& n) {
    // Tested for the whole capsule first: from inside the cylindrical part, the ray could
    // otherwise hit an end sphere's surface that is buried in the capsule.
    if ((ClosestPointOnSegment(a, b, o) - o).SqrLength() <= r * r) return false;
    Vec3 ab = b - a, ao = o - a;
    float abab = Dot(ab, ab), abd = Dot(ab, d), abao = Dot(ab, ao);
    bool found = false;
    float best = maxT;
    // Close to 0 when the ray runs along the axis; the side then has no entry and the end spheres
    // alone decide.
    float A = abab - abd * abd;
    if (abab > kEpsilon && A > kEpsilon) {
        // The quadratic of the infinite cylinder, scaled by |ab|^2 to avoid divisions. For a =
        // (0,0,0), b = (0,2,0), r = 1 and a ray from (-5,1,0) along +x: A = 4, B = -20, C = 96,
        // disc = 16, hit = 4, and s = 2 lies midway in 0..4.
        float B = abab * Dot(ao, d) - abao * abd;
        float C = abab * Dot(ao, ao) - abao * abao - r * r * abab;
        float disc = B * B - A * C;
        if (disc >= 0) {
            float hit = (-B - std::sqrt(disc)) / A;
            float s = abao + hit * abd;  // along ab, scaled by |ab|^2
            if (hit >= 0 && hit <= best && s >= 0 && s <= abab) {
                best = hit;
                Vec3 p = o + d * hit;
                n = (p - (a + ab * (s / abab))).Normalized();
                found = true;
            }
        }
    }
    float ts;
    Vec3 ns;
    // best also serves as the reach, so farther cap hits are rejected. The !found test lets a hit
    // at exactly maxT count.
    if (RaySphere(o, d, a, r, best, ts, ns) && (!found || ts < best)) best = ts, n = ns, found = true;
    if (RaySphere(o, d, b, r, best, ts, ns) && (!found || ts < best)) best = ts, n = ns, found = true;
    // On a miss t holds maxT, so callers must go by the return value.
    t = best;
    return found;
}

// Slab test of a ray against an axis-aligned box of half size h (local space): entry
// distance and the axis of the entry face (sign in axisSign). False from inside or on a miss.
bool RaySlab(const Vec3& o, const Vec3& d, const Vec3& h, float maxT, float& t, int& axis, float& axisSign) {
    float tmin = -1e30f, tmax = 1e30f;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either lies outside them for good or is not limited
        // by them; skipping also avoids dividing by almost 0.
        if (std::fabs(d[i]) < 1e-8f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        // Moving in the positive direction the ray enters through the -h face; the swap below
        // means it moves the other way and enters through +h.
        float sign = -1;
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        // The ray is inside the box only once it has entered all slabs, so the latest entry is the
        // hit and its axis gives the face. Leaving one slab before entering another is a miss.
        if (t1 > tmin) tmin = t1, axis = i, axisSign = sign;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0 || axis < 0 || tmin > maxT) return false;  // inside, or beyond reach
    t = tmin;
    return true;
}

Vec3 AxisVector(int axis, float sign) {
    Vec3 v{};
    v[axis] = sign;
    return v;
}

}  // namespace

bool ShapeGeometry::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                            Vec3& normal) const {
    return SphereCast(origin, dir, 0.0f, maxDistance, distance, normal);
}

bool ShapeGeometry::SphereCast(const Vec3& origin, const Vec3& dir, float radius, float maxDistance, float& distance,
                               Vec3& normal) const {
    switch (kind) {
        case Kind::Sphere:
            return RaySphere(origin, dir, position, dims.x + radius, maxDistance, distance, normal);
        case Kind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            return RayCapsule(origin, dir, a, b, dims.x + radius, maxDistance, distance, normal);
        }
        case Kind::Box:
        default: {
            Quat inv = rotation.Conjugate();
            Vec3 o = inv * (origin - position), d = inv * dir;
            // Needed for a sphere that just touches the box: RaySlab would report that as a hit at
            // distance 0, while here it counts as starting inside.
            if (radius > 0 && OverlapsSphere(origin, radius)) return false;
            int axis;
            float sign = 1;
            Vec3 grown = dims + Vec3{radius, radius, radius};
            if (!RaySlab(o, d, grown, maxDistance, distance, axis, sign)) return false;
            Vec3 p = o + d * distance;
            int outside = 0;
            // Counts the axes on which the hit lies beyond the original box. With half size 1 and
            // radius 0.5, (-1.5,0,0) counts 1, a flat face, where the slab hit is exact;
            // (-1.5,1.2,0) counts 2, an edge region where the grown box sticks out past the
            // rounded shape.
            for (int i = 0; i < 3; ++i) outside += std::fabs(p[i]) > dims[i] ? 1 : 0;
            if (radius <= 0 || outside <= 1) {
                normal = rotation * AxisVector(axis, sign);
                return true;
            }
            // Near an edge or a corner of the grown box: the rounded part decides, the swept
            // sphere meets one of the twelve edges (their end spheres are the corners).
            bool found = false;
            float best = maxDistance;
            for (int e = 0; e < 3; ++e) {
                // The edge runs along e, and the two bits of k choose its side on u and v: k = 1
                // is +u, -v. Three directions times four sides give the twelve edges.
                int u = (e + 1) % 3, v = (e + 2) % 3;
                for (int k = 0; k < 4; ++k) {
                    Vec3 a{}, b{};
                    a[u] = b[u] = (k & 1) ? dims[u] : -dims[u];
                    a[v] = b[v] = (k & 2) ? dims[v] : -dims[v];
                    a[e] = -dims[e];
                    b[e] = dims[e];
                    float t;
                    Vec3 n;
                    if (RayCapsule(o, d, a, b, radius, best, t, n) && (!found || t < best)) {
                        best = t;
                        normal = rotation * n;
                        found = true;
                    }
                }
            }
            distance = best;
            return found;
        }
    }
}

namespace {

// Closest points of segments p1q1 and p2q2 (clamped parameters), squared distance returned.
float SegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // Segments of almost no length are treated as points, so a and e are never divisors when they
    // are near 0.
    if (a <= kEpsilon && e <= kEpsilon) {
        c1 = p1;
        c2 = p2;
        return (c1 - c2).SqrLength();
    }
    if (a <= kEpsilon) {
        t = Clamp01(f / e);
    } else {
        float c = Dot(d1, r);
        if (e <= kEpsilon) {
            s = Clamp01(-c / a);
        } else {
            float b = Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is solved for
            // it.
            s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, s must be solved again for that end. With p1 = (0,0,0),
            // q1 = (4,0,0), p2 = (1,1,0), q2 = (2,2,0): s = 0 gives t = -1, clamped to 0, and s
            // becomes 4 / 16 = 0.25, the point (1,0,0) at distance 1.
            if (t < 0)
                t = 0, s = Clamp01(-c / a);
            else if (t > 1)
                t = 1, s = Clamp01((b - c) / a);
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrLength();
}

// Segment to solid box: alternating projections, which converge for these convex sets, plus
// the end points; a few rounds are plenty at the accuracy contacts need.
float SegmentBoxDistance(const Vec3& a, const Vec3& b, const ShapeGeometry& box) {
    constexpr int kRounds = 6;
    float best = std::min(Distance(a, box.ClosestPoint(a)), Distance(b, box.ClosestPoint(b)));
    Vec3 p = ClosestPointOnSegment(a, b, box.position);
    // Stops early once the segment touches the box; 0 is the smallest result, so depth is not
    // measured.
    for (int i = 0; i < kRounds && best > 0; ++i) {
        Vec3 q = box.ClosestPoint(p);
        best = std::min(best, Distance(p, q));
        p = ClosestPointOnSegment(a, b, q);
    }
    return best;
}

// Separating-axis gap of two boxes: the largest separation over the 15 axes.
float BoxBoxGap(const ShapeGeometry& a, const ShapeGeometry& b) {
    Vec3 ax[3] = {a.rotation * Vec3::Right(), a.rotation * Vec3::Up(), a.rotation * Vec3::Forward()};
    Vec3 bx[3] = {b.rotation * Vec3::Right(), b.rotation * Vec3::Up(), b.rotation * Vec3::Forward()};
    Vec3 t = b.position - a.position;
    float gap = -1e30f;
    auto test = [&](Vec3 axis) {
        float len = axis.Length();
        // The cross product of two parallel edges has no direction and is skipped; normalizing it
        // would magnify rounding noise.
        if (len < 1e-5f) return;
        axis = axis / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.dims[i] * std::fabs(Dot(ax[i], axis));
            rb += b.dims[i] * std::fabs(Dot(bx[i], axis));
        }
        // Centre distance along the axis less both projected half extents; one positive gap proves
        // the boxes apart. Diagonally it is a lower bound: aligned boxes of half size 1 offset by
        // (5,5,0) give 3, though their corners are about 4.24 apart.
        gap = std::max(gap, std::fabs(Dot(t, axis)) - ra - rb);
    };
    for (int i = 0; i < 3; ++i) test(ax[i]), test(bx[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Cross(ax[i], bx[j]));
    return gap;
}

}  // namespace

// Negative when the shapes overlap. Spheres are handled first, so the later cases have only
// capsules and boxes to tell apart. A sphere whose centre is inside the other shape gives minus
// its radius, however deep it is.
float ShapeDistance(const ShapeGeometry& a, const ShapeGeometry& b) {
    using K = ShapeGeometry::Kind;
    if (a.kind == K::Sphere) return Distance(a.position, b.ClosestPoint(a.position)) - a.dims.x;
    if (b.kind == K::Sphere) return Distance(b.position, a.ClosestPoint(b.position)) - b.dims.x;
    if (a.kind == K::Capsule && b.kind == K::Capsule) {
        Vec3 a0, a1, b0, b1, c0, c1;
        a.Segment(a0, a1);
        b.Segment(b0, b1);
        return std::sqrt(SegmentSegment(a0, a1, b0, b1, c0, c1)) - a.dims.x - b.dims.x;
    }
    if (a.kind == K::Capsule || b.kind == K::Capsule) {
        const ShapeGeometry& cap = a.kind == K::Capsule ? a : b;
        const ShapeGeometry& box = a.kind == K::Capsule ? b : a;
        Vec3 c0, c1;
        cap.Segment(c0, c1);
        return SegmentBoxDistance(c0, c1, box) - cap.dims.x;
    }
    return BoxBoxGap(a, b);
}

}  // namespace engine
