// The bot's aiming and jump maths: the recoil's launch velocity and speed cap, the flight of
// an arc against the closed form, a wall contact, the finger point kept on the screen, and the
// lead on a moving target.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/autoplay/BotAim.h"
#include "game/autoplay/RecoilArc.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kG = 9.81f;
constexpr float kStep = 1.0f / 60.0f;

TEST(RecoilArcTest, TheLaunchIsTheRecoilOppositeTheAimCappedAtTheRecoilSpeed) {
    struct Case {
        Vec3 current;
        Vec2 aim;
        Vec3 expected;
    };
    const float r = 9;
    for (const Case& c : {
             Case{{0, 0, 0}, {0, -1}, {0, 9, 0}},               // aim down from rest: straight up
             Case{{0, 0, 0}, {0.6f, 0.8f}, {-5.4f, -7.2f, 0}},  // the full recoil, reversed
             Case{{0, -5, 0}, {0, -1}, {0, 4, 0}},              // falling: the recoil adds to the fall
             Case{{4, 0, 0}, {-1, 0}, {9, 0, 0}},               // the same way: capped at the recoil speed
             Case{{3, 0, 0}, {0, 1}, {2.8460f, -8.5381f, 0}},   // a drift kept, the sum scaled to the cap
         }) {
        Vec3 v = RecoilArc::LaunchVelocity(c.current, c.aim, r);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.aim.x << "," << c.aim.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.aim.x << "," << c.aim.y;
        EXPECT_LE(v.Length(), r + 1e-4f);
    }
}

// Without the cap binding, the stepped flight lands where the closed form says (to within a
// couple of steps of travel); with it, the fall never outruns the recoil speed.
TEST(RecoilArcTest, TheSteppedFlightMatchesTheClosedFormAndTheFallStaysUnderTheCap) {
    struct Case {
        float degrees;  // launch direction above the horizontal
    };
    for (const Case& c : {Case{30}, Case{45}, Case{60}, Case{80}}) {
        float rad = c.degrees * engine::kDeg2Rad;
        Vec3 v0{9 * std::cos(rad), 9 * std::sin(rad), 0};
        RecoilArc arc({0, 0, 0}, v0, {0, -kG, 0}, 9, kStep);
        float apex = 0;
        while (arc.elapsed() < 0.05f || arc.position().y > 0) {
            arc.Advance();
            apex = std::max(apex, arc.position().y);
            ASSERT_LE(arc.velocity().Length(), 9 + kG * kStep + 1e-4f);
            ASSERT_LT(arc.elapsed(), 5.0f);
        }
        float range = 2 * v0.x * v0.y / kG;
        float tolerance = 3 * 9 * kStep;
        EXPECT_NEAR(arc.position().x, range, tolerance) << c.degrees << " degrees";
        EXPECT_NEAR(apex, v0.y * v0.y / (2 * kG), tolerance) << c.degrees << " degrees";
    }
    RecoilArc drop({0, 0, 0}, {0, 0, 0}, {0, -kG, 0}, 9, kStep);
    for (int i = 0; i < 240; ++i) drop.Advance();
    EXPECT_NEAR(drop.velocity().Length(), 9, kG * kStep + 1e-3f) << "a long fall is held at the recoil speed";
}

TEST(RecoilArcTest, AWallTakesTheVelocityIntoItAndKeepsTheRestLessTheImpactsFriction) {
    struct Case {
        Vec3 velocity;
        Vec3 normal;
        float friction;
        Vec3 expected;
    };
    for (const Case& c : {Case{{5, 3, 0}, {-1, 0, 0}, 0, {0, 3, 0}},          // into a wall on the right: slides up
                          Case{{-5, 3, 0}, {-1, 0, 0}, 0.25f, {-5, 3, 0}},    // moving away: untouched
                          Case{{2, 6, 0}, {0, -1, 0}, 0, {2, 0, 0}},          // a ceiling stops the rise
                          Case{{2, 6, 0}, {0, -1, 0}, 0.25f, {0.5f, 0, 0}},   // and its friction slows the slide
                          Case{{1, 6, 0}, {0, -1, 0}, 0.25f, {0, 0, 0}}}) {  // down to a stop, never backwards
        RecoilArc arc({0, 0, 0}, c.velocity, {0, -kG, 0}, 9, kStep);
        arc.Deflect({1, 2, 0}, c.normal, c.friction);
        EXPECT_NEAR(arc.velocity().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(arc.velocity().y, c.expected.y, 1e-5f);
        EXPECT_EQ(arc.position().x, 1);
        EXPECT_EQ(arc.position().y, 2);
    }
}

// The cases on a 1080x1920 screen; on a 540x960 one every point is halved.
TEST(BotAimTest, TheFingerGoesAlongTheAimAndStaysOnTheScreen) {
    const float m = BotAim::kMargin * 1920;
    struct Case {
        const char* what;
        Vec2 origin;
        Vec2 direction;
        std::optional<Vec2> expected;
    };
    for (float scale : {1.0f, 0.5f}) {
        const Vec2 screen = Vec2{1080, 1920} * scale;
        for (const Case& c : {
                 Case{"inside: the full reach", {540, 960}, {1, 0}, Vec2{940, 960}},
                 Case{"a direction of any length", {540, 960}, {0, -25}, Vec2{540, 560}},
                 Case{"pulled in at the right edge", {900, 960}, {1, 0}, Vec2{1080 - m, 960}},
                 Case{"pulled in at a corner, on the line", {1000, 1800}, {1, 1}, Vec2{1080 - m, 1800 + 80 - m}},
                 Case{"an origin below the screen, a line into it", {540, -100}, {0, 1}, Vec2{540, 300}},
                 Case{"an origin below the screen, a line beside it", {540, -100}, {1, 0}, std::nullopt},
                 Case{"at the edge, aiming out", {1080 - m, 960}, {1, 0}, std::nullopt},
                 Case{"no direction", {540, 960}, {0, 0}, std::nullopt},
             }) {
            SCOPED_TRACE(::testing::Message() << c.what << " on " << screen.x << "x" << screen.y);
            std::optional<Vec2> f = BotAim::FingerAlong(c.origin * scale, c.direction, screen);
            ASSERT_EQ(f.has_value(), c.expected.has_value());
            if (!f) continue;
            EXPECT_NEAR(f->x, c.expected->x * scale, 0.5f);
            EXPECT_NEAR(f->y, c.expected->y * scale, 0.5f);
            // The game reads the direction only: it must be the aim's.
            Vec2 d = (*f - c.origin * scale).Normalized(), want = c.direction.Normalized();
            EXPECT_NEAR(d.x, want.x, 1e-4f);
            EXPECT_NEAR(d.y, want.y, 1e-4f);
        }
    }
}

TEST(BotAimTest, TheLeadMeetsAMovingTargetWhereTheProjectileGetsInTime) {
    const float speed = 40;
    struct Case {
        Vec3 target;
        Vec3 velocity;
    };
    for (const Case& c : {Case{{10, 0, 0}, {0, 0, 0}}, Case{{10, 0, 0}, {0, 3, 0}}, Case{{10, 5, 0}, {-4, 0, 0}},
                          Case{{-8, 2, 0}, {2, -1, 0}}}) {
        Vec3 aim = BotAim::Lead({0, 0, 0}, c.target, c.velocity, speed);
        float t = aim.Length() / speed;
        Vec3 there = c.target + c.velocity * t;
        EXPECT_NEAR(engine::Distance(aim, there), 0, 1e-3f) << "target " << c.target.x << "," << c.target.y;
    }
    Vec3 outrun = BotAim::Lead({0, 0, 0}, {10, 0, 0}, {50, 0, 0}, speed);
    EXPECT_EQ(outrun.x, 10) << "a target faster than the shot, going away: aimed at where it is";
}

}  // namespace
