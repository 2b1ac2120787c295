/*
 * Draws shapes into small images and judges them by their pixels: total coverage against the exact
 * geometric area, the centre of mass against the placement, and single pixels for blending and
 * soft edges. A rasterizer needs SetTarget before it draws and can be pointed at another image
 * later. Measure reads only the red channel, so shapes measured with it are drawn in red on black.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/video/ShapeRasterizer.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};

// Total red coverage in pixels (a fully red pixel counts 1), and its centre.
struct Coverage {
    float area = 0;
    Vec2 centre;
};
Coverage Measure(const Image& img) {
    Coverage c;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float w = float(img.Pixel(x, y)[0]) / 255.0f;
            c.area += w;
            // Pixel centres lie at half coordinates; without the 0.5 the measured centre would be
            // half a pixel off.
            c.centre += Vec2{float(x) + 0.5f, float(y) + 0.5f} * w;
        }
    // An image without red would divide by zero, so its centre is left as it was.
    if (c.area > 0) c.centre = c.centre / c.area;
    return c;
}

TEST(ShapeRasterizer, ShapesCoverTheirAreaWhereverPlaced) {
    // The fractional offset keeps edges off the pixel grid, so the areas come out right only if
    // partial coverage does.
    const Affine2D at = Affine2D::Translate({40.3f, 37.6f});
    // Scaling by 2 multiplies areas by 4, hence the factor in the cases that use this placement.
    const Affine2D turned = at * Affine2D::Rotate(30) * Affine2D::Scale(2);
    struct Case {
        const char* name;
        void (*draw)(ShapeRasterizer&, const Affine2D&);
        Affine2D placement;
        float area;
    };
    // Ellipse sizes are full widths, so 30 x 12 has half axes 15 and 6. The ring's width straddles
    // its radius, from 10 to 14. Lines have round ends: two half discs of radius 2 add 4 * pi, and
    // trimming to the second half keeps both.
    const Case cases[] = {
        {"circle", [](ShapeRasterizer& r, const Affine2D& m) { r.FillCircle(m, 10, kRed); }, at, kPi * 100},
        {"ellipse", [](ShapeRasterizer& r, const Affine2D& m) { r.FillEllipse(m, 30, 12, kRed); }, at, kPi * 15 * 6},
        {"rect", [](ShapeRasterizer& r, const Affine2D& m) { r.FillRect(m, 20, 10, 0, kRed); }, turned, 200 * 4},
        {"rounded rect", [](ShapeRasterizer& r, const Affine2D& m) { r.FillRect(m, 20, 10, 5, kRed); }, at,
         200 - (4 - kPi) * 25},
        {"ring", [](ShapeRasterizer& r, const Affine2D& m) { r.FillRing(m, 12, 4, kRed); }, at, kPi * (196 - 100)},
        {"triangle",
         [](ShapeRasterizer& r, const Affine2D& m) {
             r.FillPolygon(m, {{0, 0}, {20, 0}, {0, 15}}, kRed);
         },
         turned, 150 * 4},
        {"line",
         [](ShapeRasterizer& r, const Affine2D& m) {
             r.StrokePolyline(m, {{-15, 0}, {15, 0}}, 4, kRed);
         },
         at, 30 * 4 + kPi * 4},
        {"half line",
         [](ShapeRasterizer& r, const Affine2D& m) {
             r.StrokePolyline(m, {{-15, 0}, {15, 0}}, 4, kRed, 0.5f, 1);
         },
         at, 15 * 4 + kPi * 4},
    };
    for (const Case& c : cases) {
        Image img(80, 80);
        img.Fill(Color::Black());
        ShapeRasterizer r;
        r.SetTarget(&img);
        c.draw(r, c.placement);
        Coverage m = Measure(img);
        EXPECT_NEAR(m.area, c.area, c.area * 0.02f) << c.name;
        // These two are not centred on their origin: the half line, for one, has its middle 7.5 to
        // the right.
        if (std::string(c.name) != "triangle" && std::string(c.name) != "half line") {
            EXPECT_NEAR(m.centre.x, 40.3f, 0.05f) << c.name;
            EXPECT_NEAR(m.centre.y, 37.6f, 0.05f) << c.name;
        }
    }
}

TEST(ShapeRasterizer, EdgesAreSoftAndColoursBlendOver) {
    Image img(21, 21);
    img.Fill(Color{0, 0, 1, 1});
    ShapeRasterizer r;
    r.SetTarget(&img);
    r.FillCircle(Affine2D::Translate({10.5f, 10.5f}), 6, Color{1, 0, 0, 0.5f});
    const uint8_t* centre = img.Pixel(10, 10);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(centre[0], 128);
    EXPECT_EQ(centre[2], 128) << "half the blue shows through";
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(img.Pixel(0, 0)[2], 255) << "outside untouched";
    // A pixel the edge crosses gets part of the colour (it lies 6.0 px out along the x axis).
    const uint8_t* edge = img.Pixel(16, 10);
    // About half coverage at half alpha would give roughly 64; the bounds leave room for the exact
    // falloff.
    EXPECT_GT(edge[0], 20);
    EXPECT_LT(edge[0], 108);

    // The edge stays one pixel soft at any scale: this square's left edge lies at x = 0.25 px,
    // so the first column, centred at 0.5, is three quarters covered.
    Image scaled(48, 48);
    scaled.Fill(Color::Black());
    r.SetTarget(&scaled);
    r.FillRect(Affine2D::Translate({20.25f, 20.25f}) * Affine2D::Scale(4), 10, 10, 0, kRed);
    // Three quarters of 255 is 191.25.
    EXPECT_NEAR(scaled.Pixel(0, 20)[0], 191, 2);
    EXPECT_EQ(scaled.Pixel(1, 20)[0], 255);

    Image clear(10, 10);  // drawing over transparent keeps the shape's own colour, not a darkened one
    r.SetTarget(&clear);
    r.FillRect(Affine2D::Translate({5, 5}), 20, 20, 0, Color{0, 1, 0, 0.5f});
    EXPECT_EQ(clear.Pixel(5, 5)[1], 255);
    EXPECT_EQ(clear.Pixel(5, 5)[3], 128);
}

TEST(ShapeRasterizer, ShapesPartlyOffTheImageAreClipped) {
    Image img(16, 16);
    img.Fill(Color::Black());
    ShapeRasterizer r;
    r.SetTarget(&img);
    r.FillCircle(Affine2D::Translate({0, 0}), 8, kRed);
    r.FillCircle(Affine2D::Translate({-100, 500}), 8, kRed);
    // A scale of zero flattens the line to a point and has no inverse; the call must get through
    // without adding noticeable area.
    r.StrokePolyline(Affine2D::Translate({8, 8}) * Affine2D::Scale(0), {{0, 0}, {1, 1}}, 2, kRed);
    EXPECT_NEAR(Measure(img).area, kPi * 64 / 4, 2) << "a quarter of the circle is inside";
}

}  // namespace
