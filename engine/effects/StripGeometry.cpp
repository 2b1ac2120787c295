/*
 * Turns a list of points into a camera-facing ribbon and measures the box around it. AppendStrip
 * widens each point into two edge points and joins them to the previous pair. The sideways
 * direction is carried from point to point, so a point that has none of its own borrows the last.
 */
#include "engine/effects/StripGeometry.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 EdgeOffset(const ViewInfo& view, const std::vector<StripPoint>& pts, size_t i, Vec3 lastSide) {
    // An end point stands in for its missing neighbour, so the tangent there spans one segment
    // instead of two.
    const Vec3& prev = pts[i > 0 ? i - 1 : i].position;
    const Vec3& next = pts[i + 1 < pts.size() ? i + 1 : i].position;
    Vec3 tangent = next - prev;
    Vec3 side = Cross(tangent, view.position - pts[i].position).Normalized();
    // Coinciding neighbours give a zero cross product too.
    if (side.SqrLength() < kEpsilon) side = lastSide;  // looking straight down the path
    return side;
}

}  // namespace

void AppendStrip(const ViewInfo& view, const std::vector<StripPoint>& pts, std::vector<EffectVertex>& out) {
    if (pts.size() < 2) return;
    Vec3 side = view.up;
    Vec3 prevA, prevB;
    Color prevColor;
    for (size_t i = 0; i < pts.size(); ++i) {
        side = EdgeOffset(view, pts, i, side);
        Vec3 half = side * (pts[i].width * 0.5f);
        Vec3 a = pts[i].position - half, b = pts[i].position + half;
        if (i > 0) {
            EffectVertex v[6] = {{prevA, {0.5f, 0}, prevColor}, {prevB, {0.5f, 1}, prevColor},
                                 {b, {0.5f, 1}, pts[i].color},  {prevA, {0.5f, 0}, prevColor},
                                 {b, {0.5f, 1}, pts[i].color},  {a, {0.5f, 0}, pts[i].color}};
            out.insert(out.end(), v, v + 6);
        }
        prevA = a;
        prevB = b;
        prevColor = pts[i].color;
    }
}

Bounds StripBounds(const std::vector<StripPoint>& pts) {
    if (pts.empty()) return Bounds();
    Vec3 lo = pts[0].position, hi = pts[0].position;
    float width = 0;
    for (const StripPoint& p : pts) {
        lo = Min(lo, p.position);
        hi = Max(hi, p.position);
        width = std::max(width, p.width);
    }
    // An edge may point in any direction, so each axis grows by half the widest width: width 2
    // pads by 1.
    Vec3 pad = Vec3::One() * (width * 0.5f);
    return Bounds::FromMinMax(lo - pad, hi + pad);
}

}  // namespace engine
