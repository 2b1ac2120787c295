/*
 * Checks the functions that turn boxes into textured quads, without a scene or a font. Positions
 * have y growing upwards while texture coordinates grow downwards, so uvMin belongs to the top
 * left corner of a quad and uvMax to the bottom right. The tests append quads to a list, then
 * either compare them directly or use Covered and Area to ask what is painted where. The Append
 * functions add to the list they are given, so it has to be cleared before it is used again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/UIGeometry.h"

using namespace engine;

namespace {

// Whether any quad covers p, and the uv there (linear across the quad).
bool Covered(const std::vector<UIQuad>& quads, Vec2 p, Vec2* uv = nullptr) {
    // Edges count as covered, so a point on a shared edge belongs to whichever quad comes first.
    // Where the picture jumps at such an edge, the tests pick points just beside it.
    for (const UIQuad& q : quads) {
        if (p.x < q.min.x || p.x > q.max.x || p.y < q.min.y || p.y > q.max.y) continue;
        if (uv) {
            // The vertical fraction is measured down from max.y. For a quad from y 200 to 300, a
            // point at 300 gives 0 and so uvMin.y.
            float tx = (p.x - q.min.x) / (q.max.x - q.min.x), ty = (q.max.y - p.y) / (q.max.y - q.min.y);
            *uv = {Lerp(q.uvMin.x, q.uvMax.x, tx), Lerp(q.uvMin.y, q.uvMax.y, ty)};
        }
        return true;
    }
    return false;
}

// Overlaps count twice and gaps not at all, so a sum equal to the area of the box speaks for cells
// that meet exactly.
float Area(const std::vector<UIQuad>& quads) {
    float a = 0;
    for (const UIQuad& q : quads) a += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    return a;
}

TEST(UIGeometryTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    std::vector<UIQuad> quads;
    const Box2 box{{100, 200}, {300, 300}};
    // Borders: left 20, bottom 10, right 30, top 40 pixels; the picture's borders as fractions.
    uigeom::AppendSliced(quads, {}, box, {20, 10, 30, 40}, {0.1f, 0.1f, 0.2f, 0.25f}, true);
    ASSERT_EQ(quads.size(), 9u);
    // The box is 200 wide and 100 high, and the nine cells must add up to exactly that.
    EXPECT_FLOAT_EQ(Area(quads), 200 * 100);

    Vec2 uv;
    // Top-left corner cell spans x 100..120, y 260..300 and shows uv 0..0.1, 0..0.25.
    ASSERT_TRUE(Covered(quads, {100, 300}, &uv));
    EXPECT_NEAR(uv.x, 0, 1e-6f);
    EXPECT_NEAR(uv.y, 0, 1e-6f);
    ASSERT_TRUE(Covered(quads, {120, 260}, &uv));
    // This is the inner corner of the cell. The neighbouring cells show the same texture point
    // there, so it does not matter which of them answers.
    EXPECT_NEAR(uv.x, 0.1f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.25f, 1e-6f);
    // Bottom-right corner: x 270..300, y 200..210, uv 0.8..1, 0.9..1.
    ASSERT_TRUE(Covered(quads, {285, 205}, &uv));
    // The point is the middle of the corner cell, so it shows the middle of the cell's range: 0.8
    // + 0.1 across and 0.9 + 0.05 down.
    EXPECT_NEAR(uv.x, 0.9f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.95f, 1e-5f);
    // The middle stretches the picture's middle over the rest.
    ASSERT_TRUE(Covered(quads, {195, 235}, &uv));
    // The middle column runs from 120 to 270, so 195 is its midpoint and shows 0.1 + 0.35 = 0.45
    // of the picture.
    EXPECT_NEAR(uv.x, 0.1f + 0.7f * 0.5f, 1e-5f);

    quads.clear();
    uigeom::AppendSliced(quads, {}, box, {20, 10, 30, 40}, {0.1f, 0.1f, 0.2f, 0.25f}, false);
    EXPECT_EQ(quads.size(), 8u) << "no centre cell";
    // The centre cell would span 120 to 270 by 210 to 260, and this point lies inside it.
    EXPECT_FALSE(Covered(quads, {200, 250}));
}

TEST(UIGeometryTest, NineSliceBordersShrinkWhenTheBoxIsTooSmall) {
    std::vector<UIQuad> quads;
    // 30 wide for borders of 20 + 40: they shrink to 10 + 20 and the middle column vanishes.
    uigeom::AppendSliced(quads, {}, {{0, 0}, {30, 100}}, {20, 0, 40, 0}, {0.25f, 0, 0.25f, 0}, true);
    Vec2 uv;
    ASSERT_TRUE(Covered(quads, {9.9f, 50}, &uv));
    // Only the width on screen shrinks; the left border still shows its whole quarter of the
    // picture, now over 10 pixels. At 9.9 that is 0.99 of 0.25.
    EXPECT_NEAR(uv.x, 0.25f * 0.99f, 1e-3f);
    ASSERT_TRUE(Covered(quads, {10.1f, 50}, &uv));
    // The right border shows 0.75 to 1 over 20 pixels, so 0.1 pixel in gives about 0.751, which is
    // within the tolerance.
    EXPECT_NEAR(uv.x, 0.75f, 2e-3f) << "straight into the right border";
    EXPECT_FLOAT_EQ(Area(quads), 30 * 100);
}

TEST(UIGeometryTest, LinearFillsCoverFromTheirOrigin) {
    const Box2 box{{0, 0}, {200, 100}};
    struct Case {
        FillMethod method;
        int origin;
        Box2 covered;
        Vec2 uvTopLeft, uvBottomRight;
    };
    // A quarter of 200 x 100 is 50 wide or 25 high. Origin 0 starts at the left or at the bottom,
    // origin 1 at the opposite side. The texture range is cut with the box, so the picture is
    // uncovered and not squeezed: the bottom 25 units show 0.75 to 1 downwards.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {{0, 0}, {50, 100}}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, {{150, 0}, {200, 100}}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, {{0, 0}, {200, 25}}, {0, 0.75f}, {1, 1}},
        {FillMethod::Vertical, 1, {{0, 75}, {200, 100}}, {0, 0}, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        std::vector<UIQuad> quads;
        uigeom::AppendFilled(quads, {}, box, {c.method, c.origin, true, 0.25f});
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].min, c.covered.min) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(quads[0].max, c.covered.max) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(quads[0].uvMin, c.uvTopLeft) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(quads[0].uvMax, c.uvBottomRight) << int(c.method) << "/" << c.origin;
    }
    std::vector<UIQuad> none;
    uigeom::AppendFilled(none, {}, box, {FillMethod::Horizontal, 0, true, 0});
    // An amount of 0 must add no quad at all, not one without width.
    EXPECT_TRUE(none.empty());
}

TEST(UIGeometryTest, RadialFillSweepsFromItsOriginInItsDirection) {
    const Box2 box{{0, 0}, {200, 200}};
    const Vec2 c = box.center();
    // Points half-way out in the four quadrants.
    const Vec2 upperRight = c + Vec2{50, 50}, lowerRight = c + Vec2{50, -50};
    const Vec2 lowerLeft = c + Vec2{-50, -50}, upperLeft = c + Vec2{-50, 50};
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        Vec2 inside, outside;
    };
    // Origins 0 to 3 stand for bottom, right, top and left. In the last case the sweep starts at
    // the left and goes down first, through the lower left, lower right and upper right quarters,
    // so 0.75 leaves out the upper left.
    const Case cases[] = {
        {2, true, 0.25f, upperRight, upperLeft},   // from the top, clockwise: the upper right first
        {2, false, 0.25f, upperLeft, upperRight},  // anticlockwise: the upper left first
        {0, true, 0.25f, lowerLeft, lowerRight},   // from the bottom, clockwise
        {1, true, 0.5f, lowerLeft, upperLeft},     // from the right, clockwise: the lower half
        {3, false, 0.75f, upperRight, upperLeft},  // from the left, anticlockwise: all but the upper left
    };
    for (const Case& k : cases) {
        std::vector<UIQuad> quads;
        uigeom::AppendFilled(quads, {}, box, {FillMethod::Radial360, k.origin, k.clockwise, k.amount}, 1);
        std::string what = std::to_string(k.origin) + (k.clockwise ? " cw " : " ccw ") + std::to_string(k.amount);
        EXPECT_TRUE(Covered(quads, k.inside)) << what;
        EXPECT_FALSE(Covered(quads, k.outside)) << what;
        // The sweep is built from upright rectangles, so slanted edges are only approximated and
        // the area may be off by one per cent of the box.
        EXPECT_NEAR(Area(quads) / (200 * 200), k.amount, 0.01f) << what;
        // At most two quads a row, which keeps the cost of a radial fill bounded.
        EXPECT_LE(quads.size(), size_t(2 * uigeom::kMaxRadialRows)) << what;
        Vec2 uv;
        ASSERT_TRUE(Covered(quads, k.inside, &uv));
        // The texture coordinate depends only on the place in the box, not on the amount: the
        // upper right point (150, 150) shows (0.75, 0.25) in each case that covers it.
        EXPECT_NEAR(uv.x, k.inside.x / 200, 1e-4f) << "the picture stays in place";
        EXPECT_NEAR(uv.y, 1 - k.inside.y / 200, 1e-2f);
    }
}

TEST(UIGeometryTest, MappingThroughAMirroringScaleFlipsThePicture) {
    std::vector<UIQuad> quads;
    uigeom::AppendQuad(quads, {}, {{0, 0}, {10, 20}}, {0.2f, 0.3f}, {0.8f, 0.9f});
    uigeom::AppendQuad(quads, {}, {{0, 0}, {10, 20}});
    // Maps from index 1 on, with x' = 100 - 2x and y' = y / 2. The x edges 0 and 10 become 100 and
    // 80, so they have to trade places to keep min below max, and the horizontal texture
    // coordinates trade with them.
    uigeom::MapQuads(quads, 1, {{100, 0}, {-2, 0.5f}});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].min, Vec2(0, 0)) << "quads before `first` are untouched";
    EXPECT_EQ(quads[1].min, Vec2(80, 0));
    EXPECT_EQ(quads[1].max, Vec2(100, 10));
    EXPECT_EQ(quads[1].uvMin, Vec2(1, 0)) << "mirrored in x";
    EXPECT_EQ(quads[1].uvMax, Vec2(0, 1));

    // A horizontal scale of 0 leaves both quads without width. They are taken out of the list, not
    // kept as empty quads.
    uigeom::MapQuads(quads, 0, {{0, 0}, {0, 1}});
    EXPECT_TRUE(quads.empty()) << "a zero scale leaves nothing to draw";
}

}  // namespace
