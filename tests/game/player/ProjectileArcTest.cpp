/*
 * Draws an aiming line twice, once curved by gravity and once straight up, and compares its points
 * in world space with the expected path. It also checks that the line's colour follows whether a
 * shot can be fired.
 */
#include <gtest/gtest.h>

#include "engine/effects/LineRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/player/guns/ProjectileArc.h"

namespace {

using namespace engine;

TEST(ProjectileArcTest, TheLineLiesAlongTheAimInItsVerticalPlaneAndTurnsToTheErrorColourWhenAShotCannotGo) {
    Engine engine;
    SceneObject* o = engine.CreateObject("AimArc");
    o->SetActive(false);
    auto* line = o->AddComponent<LineRenderer>();
    line->startColor = {0.2f, 0.4f, 1, 1};
    auto* arc = o->AddComponent<ProjectileArc>();
    arc->iterations = 4;
    arc->errorColor = {1, 0, 0, 1};
    o->SetActive(true);

    // Thrown at 45 degrees up along +x under gravity 10 at speed 10: y = x - x^2 / 10.
    arc->UpdateArc(10, 8, 10, 0.785398f, {1, 0, 0}, true);
    // Four iterations give five points, both ends included, spaced 8 / 4 = 2 apart along x.
    ASSERT_EQ(line->positionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        float x = 2.0f * float(i);
        Vec3 world = o->transform().TransformPoint(line->GetPosition(i));
        EXPECT_NEAR(world.x, x, 1e-3f) << i;
        EXPECT_NEAR(world.y, x - x * x / 10, 1e-3f) << i;
        EXPECT_NEAR(world.z, 0, 1e-3f) << i;
    }
    EXPECT_EQ(line->startColor.b, 1);

    // With no gravity the line does not bend, so its last point lies the full 8 along the aim.
    arc->UpdateArc(10, 8, 0, 0, {0, 1, 0}, false);  // straight up, no bullets
    Vec3 far = o->transform().TransformPoint(line->GetPosition(4));
    EXPECT_NEAR(far.x, 0, 1e-3f);
    EXPECT_NEAR(far.y, 8, 1e-3f);
    EXPECT_EQ(line->startColor.r, 1);
    EXPECT_EQ(line->startColor.b, 0);
}

}  // namespace
