/*
 * Calls the easing curves as plain functions, with no engine or clock running. One test compares
 * single points of a curve with a table of expected values, which pins down its shape; the other
 * feeds 0 and 1 to a longer list of curves. Both allow an error of 1e-5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    EaseFunction f;
    float t;
    float expected;
};

// Values worked out by hand from the curves' definitions.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.25f},
    {"InSine", Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
    {"OutSine", Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {"InOutSine", Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2},
    {"InOutSine mid", Ease::InOutSine, 0.5f, 0.5f},
    {"InQuad", Ease::InQuad, 0.5f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
    {"InOutQuad low", Ease::InOutQuad, 0.25f, 0.125f},
    {"InOutQuad high", Ease::InOutQuad, 0.75f, 0.875f},
    {"InCubic", Ease::InCubic, 0.5f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
    {"InOutCubic low", Ease::InOutCubic, 0.25f, 0.0625f},
    {"InOutCubic high", Ease::InOutCubic, 0.75f, 0.9375f},
    {"InBack dips below 0", Ease::InBack, 0.5f, -0.0876975f},
    {"OutBack overshoots 1", Ease::OutBack, 0.5f, 1.0876975f},
    {"InOutBack", Ease::InOutBack, 0.25f, -0.0996818f},
    {"OutBounce first bounce", Ease::OutBounce, 0.5f, 0.765625f},
    {"OutBounce first fall", Ease::OutBounce, 0.25f, 0.47265625f},
    {"OutElastic", Ease::OutElastic, 0.5f, 1.015625f},
    {"InQuart", Ease::InQuart, 0.5f, 0.0625f},
    {"OutExpo", Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
};

TEST(EaseTest, CurvesAtKeyPoints) {
    // OutBounce at 0.5, for example, is on its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625.
    for (const EaseCase& c : kCases) EXPECT_NEAR(c.f(c.t), c.expected, 1e-5f) << c.name;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The list is kept by hand, so a new curve is checked here once it is added.
    const EaseFunction all[] = {
        Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
        Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
        Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,
        Ease::InOutExpo, Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,
        Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic};
    // The entries carry no names, so a failure prints the index: curve 16 is InBack, counting from
    // 0.
    for (size_t i = 0; i < std::size(all); ++i) {
        // The tolerance matters for InExpo: a bare 2^(10 * (t - 1)) gives about 0.00098 at 0 and
        // would fail.
        EXPECT_NEAR(all[i](0.0f), 0.0f, 1e-5f) << "curve " << i;
        EXPECT_NEAR(all[i](1.0f), 1.0f, 1e-5f) << "curve " << i;
    }
}

}  // namespace
