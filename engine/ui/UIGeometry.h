// Plain 2D geometry of the screen UI: boxes in screen pixels (origin bottom-left, y up), the
// axis-aligned scale-and-offset that local scales accumulate into, and the quads that sliced
// and filled images are made of. Everything here is pure and allocation-free (quads are
// appended to a caller's vector whose capacity is kept from frame to frame).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Box2 {
    Vec2 min, max;
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const Box2&) const = default;
};

// x' = offset + scale * x per axis: what a chain of UI local scales does to a point.
struct UIAffine {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    constexpr Vec2 Apply(Vec2 p) const { return offset + Mul(p, scale); }
    // A box mapped through this, with min <= max even under a mirroring scale.
    Box2 Apply(const Box2& b) const {
        Vec2 a = Apply(b.min), c = Apply(b.max);
        return {{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}};
    }
    // This, then a scale of s about the point pivot (given in this map's input space).
    constexpr UIAffine ThenScaleAbout(Vec2 pivot, Vec2 s) const {
        // p -> pivot + s (p - pivot), then this.
        return {Apply(pivot - Mul(pivot, s)), Mul(scale, s)};
    }
    constexpr bool operator==(const UIAffine&) const = default;
};

// Nine ways to place content in a box (text, layout children).
enum class UIAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
template <>
struct EnumNames<UIAlignment> {
    static constexpr EnumName<UIAlignment> values[] = {
        {UIAlignment::UpperLeft, "UpperLeft"},       {UIAlignment::UpperCenter, "UpperCenter"},
        {UIAlignment::UpperRight, "UpperRight"},     {UIAlignment::MiddleLeft, "MiddleLeft"},
        {UIAlignment::MiddleCenter, "MiddleCenter"}, {UIAlignment::MiddleRight, "MiddleRight"},
        {UIAlignment::LowerLeft, "LowerLeft"},       {UIAlignment::LowerCenter, "LowerCenter"},
        {UIAlignment::LowerRight, "LowerRight"}};
};
// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(UIAlignment a) { return float(int(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as text lines run).
constexpr float VerticalFractionFromTop(UIAlignment a) { return float(int(a) / 3) * 0.5f; }

// Nine-slice borders, in whatever unit the caller states (sprite units, pixels).
struct UIBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const UIBorder&) const = default;
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr EnumName<FillMethod> values[] = {{FillMethod::Horizontal, "Horizontal"},
                                                      {FillMethod::Vertical, "Vertical"},
                                                      {FillMethod::Radial360, "Radial360"}};
};

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts from).
struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;  // radial only
    float amount = 1;       // 0..1
};

namespace uigeom {

// The largest box of the given aspect (width / height) inside box, placed so that the pivot
// fraction of the result sits on the pivot fraction of box.
Box2 FitAspect(const Box2& box, float aspect, Vec2 pivot);

// One quad covering box with the whole of uv (uvTopLeft at the top-left corner).
void AppendQuad(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, Vec2 uvTopLeft = {0, 0},
                Vec2 uvBottomRight = {1, 1});

// Nine quads (eight without the centre). borderPx: the border drawn, in the box's pixels;
// borderUv: the same borders as fractions of the picture (left/right of its width, top/bottom
// of its height). Borders that do not fit the box shrink proportionally.
void AppendSliced(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, UIBorder borderPx,
                  const UIBorder& borderUv, bool fillCenter);

// The part of box that fill covers, as quads with the matching part of the picture. A radial
// fill is cut into horizontal strips of about rowHeight pixels (at most kMaxRadialRows), each
// holding the runs of the strip inside the swept sector.
constexpr int kMaxRadialRows = 256;
void AppendFilled(std::vector<UIQuad>& out, const UIQuad& style, const Box2& box, const FillSpec& fill,
                  float rowHeight = 1);

// Maps quads [first, end) of out through a (positions; uvs follow a mirroring scale) and
// drops those that collapse to nothing.
void MapQuads(std::vector<UIQuad>& out, size_t first, const UIAffine& a);

}  // namespace uigeom
}  // namespace engine
