#include "PhysicsFixture.h"

namespace physics_test {

// A body asleep on a support wakes and falls when the support goes away, whichever way.
TEST_F(PhysicsTest, SleepingBodyFallsWhenItsSupportGoes) {
    enum class How { Disable, Destroy, TriggerSwitch, MoveAway };
    for (How how : {How::Disable, How::Destroy, How::TriggerSwitch, How::MoveAway}) {
        SCOPED_TRACE(int(how));
        SceneObject* shelf = Object("shelf", {0, 0, 0});
        auto* collider = AddBox(shelf, {2, 0.5f, 2});
        SceneObject* box = Object("box", {0, 0.75f, 0});
        auto* rb = AddBody(box, Kind::Dynamic);
        AddBox(box, {1, 1, 1});
        Frames(90);
        ASSERT_TRUE(rb->IsSleeping()) << "resting bodies fall asleep";
        switch (how) {
            case How::Disable:
                collider->SetEnabled(false);
                break;
            case How::Destroy:
                Destroy(collider);
                break;
            case How::TriggerSwitch:
                collider->SetIsTrigger(true);
                break;
            case How::MoveAway:
                shelf->transform().SetPosition({10, 0, 0});
                break;
        }
        Frames(30);
        EXPECT_LT(box->transform().position().y, 0.0f);
        Destroy(shelf);
        Destroy(box);
        Frames(1);
    }
}

// Colliders belong to the nearest enabled body above them, whatever the order they were
// enabled in; without it they are static again.
TEST_F(PhysicsTest, CollidersFollowTheirBodyAsItComesAndGoes) {
    Ground();
    SceneObject* crate = Object("crate", {0, 3, 0});
    auto* box = AddBox(crate, {1, 1, 1});
    Frames(5);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(crate->transform().position().y, 3, 1e-6f) << "static without a body";
    auto* rb = AddBody(crate, Kind::Dynamic);
    Frames(90);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "the collider joined the new body";
    Destroy(rb);
    Frames(2);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, box) << "a static collider again";
}

// The object's scale applies to its shapes, in the simulation and in the queries.
TEST_F(PhysicsTest, ScaleAppliesToShapes) {
    Ground();
    SceneObject* ball = Object("ball", {0, 4, 0});
    ball->transform().SetLocalScale({3, 3, 3});
    AddBody(ball, Kind::Dynamic);
    AddSphere(ball, 0.5f);
    SceneObject* slab = Object("slab", {5, 0.25f, 0});
    slab->transform().SetLocalScale({1, 0.5f, 1});
    AddBox(slab, {2, 1, 2});
    Frames(120);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // Rescaled at run time, the static slab grows before the next step.
    slab->transform().SetLocalScale({1, 1, 1});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({5, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.75f, 1e-3f);
}

// Switching kinematic and gravity at run time (a character's death drops its body).
TEST_F(PhysicsTest, KinematicAndGravitySwitchesApplyOnTheNextStep) {
    SceneObject* o = Object("o", {0, 10, 0});
    auto* rb = AddBody(o, Kind::Kinematic);
    AddBox(o, {1, 1, 1});
    Frames(30);
    EXPECT_NEAR(o->transform().position().y, 10, 1e-6f);
    rb->SetIsKinematic(false);
    Frames(30);
    float fallen = 10 - o->transform().position().y;
    EXPECT_GT(fallen, 1.0f);
    rb->SetUseGravity(false);
    rb->SetVelocity({});
    Frames(30);
    EXPECT_NEAR(10 - o->transform().position().y, fallen, 1e-4f) << "no gravity, no motion";
    rb->SetIsKinematic(true);
    rb->SetUseGravity(true);
    Frames(30);
    EXPECT_NEAR(10 - o->transform().position().y, fallen, 1e-4f) << "kinematic bodies ignore gravity";
}

// A pooled trigger re-used on another layer meets what that layer meets.
TEST_F(PhysicsTest, PooledObjectTakesItsNewLayer) {
    engine.project().layers[8] = "Friendly";
    engine.project().SetLayersCollide(0, 8, false);
    SceneObject* wall = Object("wall", {0, 0, 0});
    AddBox(wall, {1, 2, 2});
    auto* probe = wall->AddComponent<Probe>();
    SceneObject* shot = Object("shot", {-3, 0, 0});
    AddBody(shot, Kind::Kinematic);
    AddSphere(shot, 0.2f, true);
    auto fire = [&](int layer) {
        shot->SetActive(false);
        Frames(1);
        shot->SetLayer(layer);
        shot->SetActive(true);
        shot->transform().SetPosition({-3, 0, 0});
        for (int i = 0; i < 10; ++i) {
            shot->transform().Translate({0.6f, 0, 0});
            Frames(1);
        }
    };
    fire(8);
    EXPECT_EQ(probe->Of("shot").triggerBegin, 0);
    fire(0);
    EXPECT_EQ(probe->Of("shot").triggerBegin, 1);
    fire(8);
    EXPECT_EQ(probe->Of("shot").triggerBegin, 1);
}

}  // namespace physics_test
