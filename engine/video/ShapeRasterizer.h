// Draws filled and stroked shapes into an Image with anti-aliased edges. Each shape is given
// in its own units and placed by a 2D transform (translation, rotation, uniform scale) into
// pixels, origin at the top-left, y down. Coverage comes from the signed distance to the
// shape's edge, so edges are smooth at any angle and scale. Blending is "over" with straight
// alpha. Scratch buffers are kept, so drawing allocates nothing once warm.
#pragma once

#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty. Built only from translations, rotations and
// uniform scales, so distances scale by scale() in every direction.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Degrees; positive turns clockwise on screen (y points down).
    static Affine2D Rotate(float degrees);
    static Affine2D Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    Affine2D operator*(const Affine2D& o) const;  // applies o first
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const;
    float scale() const;
};

class ShapeRasterizer {
public:
    void SetTarget(Image* target) { target_ = target; }
    Image* target() const { return target_; }

    void Clear(const Color& color);
    // Centred on the local origin; sizes are full widths and heights.
    void FillCircle(const Affine2D& m, float radius, const Color& color);
    void FillEllipse(const Affine2D& m, float width, float height, const Color& color);
    void FillRect(const Affine2D& m, float width, float height, float cornerRadius, const Color& color);
    void FillRing(const Affine2D& m, float radius, float thickness, const Color& color);
    void FillPolygon(const Affine2D& m, const std::vector<Vec2>& points, const Color& color);
    // Round caps and joins. trimStart and trimEnd in [0, 1] keep only that part of the line's
    // length (a line drawing itself, a trail).
    void StrokePolyline(const Affine2D& m, const std::vector<Vec2>& points, float width, const Color& color,
                        float trimStart = 0, float trimEnd = 1);

private:
    template <class Sdf>
    void FillSdf(const Affine2D& m, Vec2 localMin, Vec2 localMax, const Color& color, Sdf sdf);
    void BlendPixel(uint8_t* px, const Color& color, float coverage) const;

    Image* target_ = nullptr;
    std::vector<Vec2> trimmed_;
};

}  // namespace engine
