/*
 * Draws soft-edged shapes into an RGBA image on the CPU. Each shape gives FillSdf its local bounds
 * and a signed distance function, negative inside, in local units. FillSdf turns the bounds into a
 * pixel range, maps each pixel centre back into local space and converts the distance to coverage,
 * which BlendPixel mixes over the picture. Without a target, clearing and filling do nothing.
 */
#include "engine/video/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Coverage ramps over one pixel centred on the edge.
constexpr float kEdgeHalfWidth = 0.5f;
// Local bounds grow by this many pixels so the soft edge is never cut.
constexpr float kBoundsMarginPixels = 1.5f;
constexpr float kByteMax = 255.0f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Clamping keeps the nearest point on the segment. A segment of zero length counts as the
    // point a, which avoids 0/0.
    float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h);
}

}  // namespace

// (a, b) is where the x axis goes and (c, d) where the y axis goes: 90 degrees takes (1, 0) to (0,
// 1).
Affine2D Affine2D::Rotate(float degrees) {
    float r = degrees * kDeg2Rad;
    float s = std::sin(r), co = std::cos(r);
    return {co, s, -s, co, 0, 0};
}

// The right-hand transform is applied first, then this one.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the zero result sends every point to the
    // origin instead of dividing by almost nothing.
    if (std::fabs(det) < kEpsilon) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Chosen so that the inverse takes the point (tx, ty) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The square root of the area factor: 2 by 2 gives 2, and so does 4 by 1, so under uneven scaling
// the edge softness is an average.
float Affine2D::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

void ShapeRasterizer::Clear(const Color& color) {
    if (!target_) return;
    const uint8_t px[4] = {Image::ToByte(color.r), Image::ToByte(color.g), Image::ToByte(color.b),
                           Image::ToByte(color.a)};
    uint8_t* out = target_->rgba.data();
    for (size_t i = 0, n = target_->rgba.size(); i < n; i += 4) std::memcpy(out + i, px, 4);
    ++target_->version;
}

void ShapeRasterizer::BlendPixel(uint8_t* px, const Color& color, float coverage) const {
    float alpha = color.a * coverage;
    if (alpha <= 0) return;
    float keep = 1.0f - alpha;
    // With an opaque background the result's alpha is 1, so the division drops out and px[3] stays
    // 255. White at alpha 0.5 over 100 gives 177.5, stored as 178. Nothing clamps here, so colour
    // and alpha must lie within 0..1.
    if (px[3] == 255) {  // over an opaque picture (a video frame): no division needed
        px[0] = uint8_t(color.r * alpha * kByteMax + float(px[0]) * keep + 0.5f);
        px[1] = uint8_t(color.g * alpha * kByteMax + float(px[1]) * keep + 0.5f);
        px[2] = uint8_t(color.b * alpha * kByteMax + float(px[2]) * keep + 0.5f);
        return;
    }
    float dstA = float(px[3]) / kByteMax;
    float outA = alpha + dstA * keep;
    const float src[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 3; ++k) {
        float dst = float(px[k]) / kByteMax;
        // Stored colours are not multiplied by alpha, so each is weighted by its alpha and the sum
        // divided by the new one. Over a fully transparent pixel this gives the source colour
        // itself, not a darkened one.
        float v = outA > 0 ? (src[k] * alpha + dst * dstA * keep) / outA : 0.0f;
        px[k] = Image::ToByte(v);
    }
    px[3] = Image::ToByte(outA);
}

template <class Sdf>
void ShapeRasterizer::FillSdf(const Affine2D& m, Vec2 localMin, Vec2 localMax, const Color& color, Sdf sdf) {
    if (!target_ || target_->IsEmpty() || color.a <= 0) return;
    float scale = m.scale();
    if (scale < kEpsilon) return;
    // The margin is meant in pixels but added in local units: at scale 2, 1.5 pixels are 0.75
    // units.
    float margin = kBoundsMarginPixels / scale;
    localMin -= Vec2{margin, margin};
    localMax += Vec2{margin, margin};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed, because under rotation any of them can be the outermost.
    for (Vec2 corner : {localMin, localMax, Vec2{localMin.x, localMax.y}, Vec2{localMax.x, localMin.y}}) {
        Vec2 p = m.Apply(corner);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // Clipping to the image also handles shapes wholly outside it: the range is then empty and the
    // loops do not run.
    int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
    int x1 = std::min(target_->width - 1, int(std::ceil(maxX))),
        y1 = std::min(target_->height - 1, int(std::ceil(maxY)));
    Affine2D inv = m.Inverse();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec2 local = inv.Apply({float(x) + 0.5f, float(y) + 0.5f});
            // Scaling turns the distance into pixels. A pixel centre on the edge gets 0.5, one a
            // quarter pixel inside 0.75, and one half a pixel outside 0.
            float coverage = Clamp01(kEdgeHalfWidth - sdf(local) * scale);
            if (coverage > 0) BlendPixel(target_->Pixel(x, y), color, coverage);
        }
    }
}

void ShapeRasterizer::FillCircle(const Affine2D& m, float radius, const Color& color) {
    FillSdf(m, {-radius, -radius}, {radius, radius}, color, [radius](Vec2 p) { return Length(p) - radius; });
}

void ShapeRasterizer::FillEllipse(const Affine2D& m, float width, float height, const Color& color) {
    Vec2 r{width * 0.5f, height * 0.5f};
    // The distance below divides by both radii.
    if (r.x <= 0 || r.y <= 0) return;
    // A close approximation of the distance to an ellipse, exact on circles.
    FillSdf(m, -r, r, color, [r](Vec2 p) {
        // k0 is 1 on the outline, below 1 inside. With radii 4 and 2, the point (6, 0) has k0 1.5
        // and k1 0.375, giving 2, the true distance. k1 is 0 at the centre, which therefore needs
        // its own value.
        float k0 = Length({p.x / r.x, p.y / r.y});
        float k1 = Length({p.x / (r.x * r.x), p.y / (r.y * r.y)});
        return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
    });
}

void ShapeRasterizer::FillRect(const Affine2D& m, float width, float height, float cornerRadius, const Color& color) {
    Vec2 half{width * 0.5f, height * 0.5f};
    // A corner can take at most half the shorter side: 100 by 20 with radius 50 gets 10, a
    // capsule. Sizes must not be negative, as std::clamp needs its bounds in order.
    float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    FillSdf(m, -half, half, color, [half, radius](Vec2 p) {
        // Measures from the rectangle shrunk by the corner radius, then takes the radius off
        // again, which rounds the corners. The min term supplies the negative distance inside the
        // shrunk rectangle.
        Vec2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void ShapeRasterizer::FillRing(const Affine2D& m, float radius, float thickness, const Color& color) {
    // The band is centred on the radius: radius 10 and thickness 4 cover 8 to 12.
    float outer = radius + thickness * 0.5f;
    FillSdf(m, {-outer, -outer}, {outer, outer}, color,
            [radius, thickness](Vec2 p) { return std::fabs(Length(p) - radius) - thickness * 0.5f; });
}

void ShapeRasterizer::FillPolygon(const Affine2D& m, const std::vector<Vec2>& points, const Color& color) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Distance to the nearest edge, negative inside (by the crossing count, so either winding works).
    FillSdf(m, lo, hi, color, [&points](Vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // Starting j at the last point closes the outline, so the first point need not be
        // repeated.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vec2 a = points[i], b = points[j];
            best = std::min(best, SegmentDistance(p, a, b));
            // The first test also rules out horizontal edges, so the division by b.y - a.y is
            // never by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    });
}

void ShapeRasterizer::StrokePolyline(const Affine2D& m, const std::vector<Vec2>& points, float width,
                                     const Color& color, float trimStart, float trimEnd) {
    if (points.size() < 2 || width <= 0) return;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Length(points[i] - points[i - 1]);
    // The trims are fractions of the whole length: 0.25 and 0.75 of a 200-long line keep 50 to
    // 150.
    float from = Clamp01(trimStart) * total, to = Clamp01(trimEnd) * total;
    if (to <= from) return;
    // The part of the line between the lengths `from` and `to`.
    trimmed_.clear();
    float walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 a = points[i - 1], b = points[i];
        float len = Length(b - a);
        // The overlap of this segment with the kept range. For 50 to 150 over two segments of 100,
        // the points land at 50, 100 and 150.
        float s0 = std::max(from, walked), s1 = std::min(to, walked + len);
        // Repeated points have no length and are skipped, since the Lerp factors divide by it.
        if (s1 >= s0 && len > 0) {
            if (trimmed_.empty()) trimmed_.push_back(Lerp(a, b, (s0 - walked) / len));
            trimmed_.push_back(Lerp(a, b, (s1 - walked) / len));
        }
        walked += len;
    }
    if (trimmed_.size() < 2) return;
    Vec2 lo = trimmed_[0], hi = trimmed_[0];
    for (Vec2 p : trimmed_)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    float half = width * 0.5f;
    lo -= Vec2{half, half};
    hi += Vec2{half, half};
    // The whole line is filled as one shape by its nearest segment, so a translucent colour is not
    // blended twice where segments meet, and ends and joints come out round.
    const std::vector<Vec2>& line = trimmed_;
    FillSdf(m, lo, hi, color, [&line, half](Vec2 p) {
        float best = 1e30f;
        for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
        return best - half;
    });
}

}  // namespace engine
