/*
 * Checks where EdgePlacement puts the arrow for a target outside the view and at what angle, and
 * that it returns false for a target in view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/OffscreenIndicator.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(OffscreenIndicatorTest, AnArrowSitsOnTheEdgeOnTheLineToTheTargetAndPointsAtIt) {
    constexpr float kAspect = 0.5625f;  // 9:16
    constexpr float kMargin = 0.05f;
    struct Case {
        Vec3 viewport;
        Vec2 at;
        // Degrees run counterclockwise from the right, measured on the real screen shape: for the
        // target at (2, 2) the offsets are 1.5 * 0.5625 across and 1.5 up, which gives 60.64, not
        // 45.
        float degrees;
    } cases[] = {
        {{1.5f, 0.5f, 10}, {1 - kMargin, 0.5f}, 0},            // right
        {{0.5f, -2.0f, 10}, {0.5f, kMargin * kAspect}, -90},   // below
        {{-1.0f, 0.5f, 10}, {kMargin, 0.5f}, 180},             // left
        {{2.0f, 2.0f, 10}, {0.95f, 0.95f}, 60.6422f},          // up-right: the side edge comes first
        {{0.7f, 0.5f, -10}, {kMargin, 0.5f}, 180},             // behind, mirrored: turn left
        {{0.5f, 0.5f, -10}, {0.5f, kMargin * kAspect}, -90},   // straight behind: downwards
    };
    for (const Case& c : cases) {
        Vec2 at;
        float degrees = 0;
        ASSERT_TRUE(OffscreenIndicator::EdgePlacement(c.viewport, kAspect, kMargin, at, degrees)) << c.viewport.x;
        EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.viewport.x << "," << c.viewport.y;
        EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.viewport.x << "," << c.viewport.y;
        // The remainder makes angles a full turn apart equal, so -180 passes for 180.
        EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.0f), 0, 1e-3f) << c.viewport.x << "," << c.viewport.y;
    }
    Vec2 at;
    float degrees = 0;
    // The view's corner and a point inside the margin still count as on screen.
    for (Vec3 onScreen : {Vec3{0.5f, 0.5f, 10}, Vec3{1, 0, 10}, Vec3{0.01f, 0.99f, 3}})
        EXPECT_FALSE(OffscreenIndicator::EdgePlacement(onScreen, kAspect, kMargin, at, degrees)) << onScreen.x;
}

}  // namespace
