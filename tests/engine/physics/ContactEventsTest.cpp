#include "PhysicsFixture.h"

namespace physics_test {

namespace {
const char* Name(Kind k) { return k == Kind::Static ? "static" : k == Kind::Kinematic ? "kinematic" : "dynamic"; }
}  // namespace

// A mover brought by hand into a target, held, then taken away: every pair that should
// report does so exactly once per begin and per end, on both objects.
TEST_F(PhysicsTest, HandMovedPairsReportOnceEachWay) {
    struct Row {
        Kind mover;
        bool moverTrigger;
        Kind target;
        bool targetTrigger;
        bool reports;
    };
    const Row rows[] = {
        {Kind::Kinematic, true, Kind::Static, false, true},
        {Kind::Kinematic, true, Kind::Static, true, true},
        {Kind::Kinematic, true, Kind::Kinematic, false, true},
        {Kind::Kinematic, true, Kind::Kinematic, true, true},
        {Kind::Kinematic, true, Kind::Dynamic, false, true},
        {Kind::Kinematic, false, Kind::Static, true, true},
        {Kind::Dynamic, true, Kind::Static, false, true},
        {Kind::Static, true, Kind::Kinematic, false, true},
        // Neither side simulated and neither a trigger, or both static: no callbacks.
        {Kind::Kinematic, false, Kind::Static, false, false},
        {Kind::Kinematic, false, Kind::Kinematic, false, false},
        {Kind::Static, true, Kind::Static, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.mover)) + (row.moverTrigger ? " trigger" : " solid") + " into " +
                     Name(row.target) + (row.targetTrigger ? " trigger" : " solid"));
        SceneObject* target = Object("target", {0, 0, 0});
        AddBody(target, row.target, false);
        AddBox(target, {1, 1, 1}, row.targetTrigger);
        auto* targetProbe = target->AddComponent<Probe>();
        SceneObject* mover = Object("mover", {-3, 0, 0});
        AddBody(mover, row.mover, false);
        AddSphere(mover, 0.3f, row.moverTrigger);
        auto* moverProbe = mover->AddComponent<Probe>();
        for (int i = 1; i <= 10; ++i) {
            mover->transform().SetPosition({-3.0f + 0.3f * float(i), 0, 0});
            Frames(1);
        }
        Frames(20);
        Counts expectIn = row.reports ? Counts{1, 0, 0, 0} : Counts{};
        EXPECT_EQ(moverProbe->Of("target"), expectIn);
        EXPECT_EQ(targetProbe->Of("mover"), expectIn);
        mover->transform().SetPosition({5, 0, 0});
        Frames(5);
        Counts expectOut = row.reports ? Counts{1, 1, 0, 0} : Counts{};
        EXPECT_EQ(moverProbe->Of("target"), expectOut);
        EXPECT_EQ(targetProbe->Of("mover"), expectOut);
        Destroy(target);
        Destroy(mover);
        Frames(1);
    }
}

// A box dropped on a solid target: one contact begin on both sides while it rests there, one
// end when it is taken away; the contact data faces the receiver.
TEST_F(PhysicsTest, DroppedBodyReportsContactOnceEachWay) {
    for (Kind targetKind : {Kind::Static, Kind::Kinematic, Kind::Dynamic}) {
        SCOPED_TRACE(Name(targetKind));
        SceneObject* ground = Ground();
        SceneObject* target = Object("target", {0, 0.5f, 0});
        AddBody(target, targetKind);
        AddBox(target, {2, 1, 2});
        auto* targetProbe = target->AddComponent<Probe>();
        SceneObject* box = Object("box", {0, 2, 0});
        AddBody(box, Kind::Dynamic);
        AddBox(box, {1, 1, 1});
        auto* boxProbe = box->AddComponent<Probe>();
        Frames(90);
        EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);
        EXPECT_EQ(boxProbe->Of("target"), (Counts{0, 0, 1, 0}));
        EXPECT_EQ(targetProbe->Of("box"), (Counts{0, 0, 1, 0}));
        const Contact& c = boxProbe->lastContact;
        EXPECT_EQ(c.thisCollider, box->Get<Collider>());
        EXPECT_GT(c.pointCount, 0);
        EXPECT_GT(c.normal.y, 0.9f) << "normal points from the target towards the box";
        EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the box was falling onto the target";
        EXPECT_LT(targetProbe->lastContact.normal.y, -0.9f);
        box->transform().SetPosition({8, 2, 0});
        Frames(3);
        EXPECT_EQ(boxProbe->Of("target"), (Counts{0, 0, 1, 1}));
        EXPECT_EQ(targetProbe->Of("box"), (Counts{0, 0, 1, 1}));
        for (SceneObject* o : {ground, target, box}) Destroy(o);
        Frames(1);
    }
}

// Colliders on a child of a body belong to the body; their callbacks reach the child's
// components and the body object's, once each.
TEST_F(PhysicsTest, ChildColliderCallbacksReachTheBodyObject) {
    Ground();
    SceneObject* body = Object("body", {0, 3, 0});
    AddBody(body, Kind::Dynamic);
    AddBox(body, {1, 1, 1});
    auto* bodyProbe = body->AddComponent<Probe>();
    SceneObject* foot = engine.CreateObject("foot", body);
    foot->transform().SetLocalPosition({0, -1, 0});
    AddSphere(foot, 0.5f);
    auto* footProbe = foot->AddComponent<Probe>();
    Frames(120);
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.05f) << "the child sphere holds the body up";
    EXPECT_EQ(footProbe->Of("ground"), (Counts{0, 0, 1, 0}));
    EXPECT_EQ(bodyProbe->Of("ground"), (Counts{0, 0, 1, 0}));
    EXPECT_EQ(foot->Get<Collider>()->attachedRigidbody(), body->Get<RigidBody>());
}

TEST_F(PhysicsTest, DisablingOrDestroyingWhileTouchingEndsTheContact) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        SceneObject* zone = Object("zone", {0, 0, 0});
        AddBox(zone, {2, 2, 2}, true);
        auto* zoneProbe = zone->AddComponent<Probe>();
        SceneObject* mover = Object("mover", {0, 0, 0});
        AddBody(mover, Kind::Kinematic);
        auto* sphere = AddSphere(mover, 0.5f);
        auto* moverProbe = mover->AddComponent<Probe>();
        Frames(2);
        ASSERT_EQ(zoneProbe->Of("mover"), (Counts{1, 0, 0, 0}));
        if (destroy) {
            Destroy(sphere);
            Frames(1);
            EXPECT_EQ(zoneProbe->Of("mover"), (Counts{1, 1, 0, 0})) << "the exit is delivered before it is freed";
        } else {
            sphere->SetEnabled(false);
            Frames(1);
            EXPECT_EQ(zoneProbe->Of("mover"), (Counts{1, 1, 0, 0}));
            EXPECT_EQ(moverProbe->Of("zone"), (Counts{1, 1, 0, 0}));
            sphere->SetEnabled(true);
            Frames(2);
            EXPECT_EQ(zoneProbe->Of("mover"), (Counts{2, 1, 0, 0})) << "re-enabled inside: a new begin";
        }
        Destroy(zone);
        Destroy(mover);
        Frames(1);
    }
}

namespace {
// Takes the shot out of the world from inside the first callback it gets, and makes the
// world apply that at once (a query does), while other events of the same step are queued.
struct Swallow : Probe {
    Collider* shot = nullptr;
    void OnTriggerBegin(Collider& other) override {
        Probe::OnTriggerBegin(other);
        if (&other != shot || !shot->enabled()) return;
        shot->SetEnabled(false);
        Physics::SyncTransforms();
    }
};
}  // namespace

// Every begin delivered is matched by one end, and none is delivered after its pair ended,
// whatever the handlers do to the world while the events of a step go out.
TEST_F(PhysicsTest, PairsStayBalancedWhenHandlersChangeTheWorld) {
    Swallow* targets[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject* t = Object("target", {float(i) * 0.4f, 0, 0});
        AddBox(t, {0.5f, 0.5f, 0.5f});
        targets[i] = t->AddComponent<Swallow>();
    }
    SceneObject* shot = Object("shot", {-5, 0, 0});
    AddBody(shot, Kind::Kinematic);
    auto* sphere = AddSphere(shot, 0.6f, true);
    for (Swallow* t : targets) t->shot = sphere;
    Frames(1);
    shot->transform().SetPosition({0.4f, 0, 0});  // overlaps all three at once
    Frames(3);
    int begins = 0;
    for (Swallow* t : targets) {
        Counts c = t->Of("shot");
        EXPECT_EQ(c.triggerBegin, c.triggerEnd);
        EXPECT_LE(c.triggerBegin, 1);
        begins += c.triggerBegin;
    }
    EXPECT_EQ(begins, 1) << "the first handler took the shot away before the others heard of it";
}

// A platform switched to a trigger lets the box through (the contact ends, a trigger pair
// begins); switched back while the box is below it, nothing more happens.
TEST_F(PhysicsTest, TriggerSwitchTakesEffectOnTheNextStep) {
    SceneObject* platform = Object("platform", {0, 0, 0});
    auto* solid = AddBox(platform, {4, 0.5f, 4});
    SceneObject* box = Object("box", {0, 1, 0});
    AddBody(box, Kind::Dynamic);
    AddBox(box, {1, 1, 1});
    auto* probe = box->AddComponent<Probe>();
    Frames(60);
    EXPECT_NEAR(box->transform().position().y, 0.75f, 0.05f);
    EXPECT_EQ(probe->Of("platform"), (Counts{0, 0, 1, 0}));
    solid->SetIsTrigger(true);
    Frames(60);
    EXPECT_LT(box->transform().position().y, -2.0f) << "falls through the trigger";
    EXPECT_EQ(probe->Of("platform"), (Counts{1, 1, 1, 1}));
    solid->SetIsTrigger(false);
    Frames(5);
    EXPECT_EQ(probe->Of("platform"), (Counts{1, 1, 1, 1}));
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichLayersMeet) {
    engine.project().layers[8] = "Ghost";
    engine.project().SetLayersCollide(0, 8, false);
    Ground();
    SceneObject* ghost = Object("ghost", {0, 2, 0});
    ghost->SetLayer(8);
    AddBody(ghost, Kind::Dynamic);
    AddBox(ghost, {1, 1, 1});
    auto* probe = ghost->AddComponent<Probe>();
    Frames(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f) << "passes through a layer it does not collide with";
    EXPECT_EQ(probe->Of("ground"), Counts{});
    // Moved to a colliding layer at run time, the same body lands.
    ghost->SetLayer(0);
    ghost->transform().SetPosition({0, 2, 0});
    ghost->Get<RigidBody>()->SetVelocity({});
    Frames(90);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

}  // namespace physics_test
