/*
 * Runs bare rigid bodies through a real engine on a virtual 60 Hz clock to check two components,
 * one that caps a body's speed and one that turns a resting body kinematic. A test puts the
 * component on a body, runs whole frames and reads the result back from the body and the
 * component's own fields. Waits are counted in frames, so they come out the same on each run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/player/physics/KinematicWhenNearZero.h"
#include "game/player/physics/VelocityLimiter.h"

namespace {

using namespace engine;

class PhysicsUtilityTest : public ::testing::Test {
protected:
    PhysicsUtilityTest() {
        // The fixed step is set to the clock's frame length, because the checks made after a
        // single frame count on physics having stepped in it.
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
        Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
    // A free body, no gravity, moving at `velocity`.
    RigidBody* Body(const Vec3& velocity) {
        SceneObject* o = engine.CreateObject("Body");
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetUseGravity(false);
        rb->SetVelocity(velocity);
        return rb;
    }
    // Adding 0.5 rounds to the nearest frame, so 0.15 s is 9 frames even if the float product
    // falls just short.
    void Seconds(float s) { engine.RunFrames(int(s * 60.0f + 0.5f)); }
    Engine engine;
};

TEST_F(PhysicsUtilityTest, TheLimiterLeavesABodyAtTheLimitAloneAndScalesAFasterOneDownKeepingItsDirection) {
    struct Case {
        Vec3 velocity, expected;
    } cases[] = {
        {{6, 8, 0}, {6, 8, 0}},        // exactly 10
        {{9, 12, 0}, {6, 8, 0}},       // 1.5 times the limit
        {{0, -30, 0}, {0, -10, 0}},
    };
    for (const Case& c : cases) {
        RigidBody* rb = Body(c.velocity);
        rb->sceneObject()->SetActive(false);  // the limit is data, set before creation
        rb->sceneObject()->AddComponent<VelocityLimiter>()->maxVelocity = 10;
        rb->sceneObject()->SetActive(true);
        engine.RunFrame();
        Vec3 v = rb->velocity();
        // {9, 12, 0} has length 15 and is scaled by 10/15 to {6, 8, 0}. Checking each component
        // also catches a changed direction, which the length alone would not show.
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PhysicsUtilityTest, ALaterOverrideReplacesTheFirstAndTheLimitReturnsAfterTheLastOnesDuration) {
    RigidBody* rb = Body({0, 0, 0});
    auto* limiter = rb->sceneObject()->AddComponent<VelocityLimiter>();
    ASSERT_EQ(limiter->initialSpeedLimit, 100);
    limiter->TemporarilyOverrideMaxVelocity(10, 2);
    Seconds(1);
    EXPECT_EQ(limiter->currMaxVelocity, 10);
    // This override starts at 1 s and runs to 3 s, while the first would have ended at 2 s. The
    // check at 2.5 s therefore fails if the first one's end still restores the limit.
    limiter->TemporarilyOverrideMaxVelocity(20, 2);
    Seconds(1.5f);  // past the first override's end
    EXPECT_EQ(limiter->currMaxVelocity, 20);
    // 50 is under the standing limit of 100, so only the override can bring it down to 20.
    rb->SetVelocity({0, 50, 0});
    engine.RunFrame();
    EXPECT_NEAR(rb->velocity().y, 20, 1e-3f);
    Seconds(0.6f);  // past 3 seconds from the first call
    EXPECT_EQ(limiter->currMaxVelocity, 100);
}

TEST_F(PhysicsUtilityTest, ABodyAtRestIsFrozenOnlyOnceTheDelayHasPassedAndThenAtOnce) {
    RigidBody* resting = Body({0, 0, 0});
    RigidBody* creeping = Body({0.003f, 0, 0});
    RigidBody* moving = Body({0.5f, 0, 0});
    for (RigidBody* rb : {resting, creeping, moving}) rb->sceneObject()->AddComponent<KinematicWhenNearZero>();
    Seconds(0.9f);
    for (RigidBody* rb : {resting, creeping, moving}) EXPECT_FALSE(rb->isKinematic());
    // The checks at 0.9 s and 1.05 s bracket the delay from both sides.
    Seconds(0.15f);
    for (RigidBody* rb : {resting, creeping}) {
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FALSE(rb->useGravity());
        EXPECT_EQ(rb->velocity().Length(), 0);
        EXPECT_TRUE(rb->sceneObject()->Get<KinematicWhenNearZero>()->done);
    }
    EXPECT_FALSE(moving->isKinematic());

    // Made dynamic again by someone else, a frozen body stays dynamic until re-armed.
    resting->SetIsKinematic(false);
    Seconds(0.5f);
    EXPECT_FALSE(resting->isKinematic());
    auto* freezer = resting->sceneObject()->Get<KinematicWhenNearZero>();
    // Until this call the finished component leaves the body alone. Afterwards the body must still
    // be dynamic at 0.5 s and frozen by 1.1 s.
    freezer->_Reset();
    Seconds(0.5f);
    EXPECT_FALSE(resting->isKinematic()) << "the delay counts again from the reset";
    Seconds(0.6f);
    EXPECT_TRUE(resting->isKinematic());
}

TEST_F(PhysicsUtilityTest, ABodyMadeKinematicBySomethingElseIsNeverTouched) {
    SceneObject* o = engine.CreateObject("Body");
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetIsKinematic(true);
    auto* freezer = o->AddComponent<KinematicWhenNearZero>();
    // Two seconds is well past the delay. Freezing also turns gravity off, so gravity still being
    // on shows that the component changed nothing.
    Seconds(2);
    EXPECT_FALSE(freezer->done);
    EXPECT_TRUE(rb->useGravity());
}

}  // namespace
