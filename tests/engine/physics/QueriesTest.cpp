/*
 * Checks ray casts, sphere casts, sphere overlaps and closest points against results worked out by
 * hand from a small fixed scene. The scene is rebuilt before each test: a wall ahead on +x, a
 * trigger zone in front of it and a kinematic ball on +z. Only the test about objects moved by
 * hand runs frames; the others query straight after set-up, so they also depend on new colliders
 * being visible without a step. Changing a position or size in the set-up changes the expected
 * numbers throughout.
 */
#include "PhysicsFixture.h"

namespace physics_test {

class QueriesTest : public PhysicsTest {
protected:
    // Sizes are full edge lengths, so the wall spans x 4.5 to 5.5 and the zone x 1.5 to 2.5, both
    // from -2 to 2 in y and z. The ball spans z 4 to 6. The wall alone is on layer 3, so the mask
    // ~(1u << 3) removes it and nothing else.
    void SetUp() override {
        engine.project().layers[3] = "Wall";
        wall = Object("wall", {5, 0, 0});
        wall->SetLayer(3);
        AddBox(wall, {1, 4, 4});
        zone = Object("zone", {2, 0, 0});
        AddBox(zone, {1, 4, 4}, true);
        ball = Object("ball", {0, 0, 5});
        AddBody(ball, Kind::Kinematic);
        AddSphere(ball, 1.0f);
    }
    SceneObject *wall = nullptr, *zone = nullptr, *ball = nullptr;
};

TEST_F(QueriesTest, RaycastReportsTheFirstHitWithTriggersAndMasks) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.sceneObject(), zone) << "triggers are hit by default";
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, hit, LayerMask::kAll, QueryTriggers::Ignore));
    EXPECT_EQ(hit.sceneObject(), wall);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f, LayerMask::kAll, QueryTriggers::Ignore))
        << "beyond maxDistance";
    // The mask drops the wall and Ignore drops the zone, which leaves nothing on +x to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, ~(1u << 3), QueryTriggers::Ignore)) << "masked out";

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.sceneObject(), ball);
    EXPECT_EQ(hit.rigidBody(), ball->Get<RigidBody>());
    // The ray starts at the ball's centre and nothing lies beyond it on +z, so a hit could only be
    // the ball itself.
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100)) << "a ray from inside a shape hits nothing of it";

    // The default distance is "infinite": the cast must still meet what lies ahead.
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, hit, LayerMask::kAll, QueryTriggers::Ignore));
    EXPECT_EQ(hit.sceneObject(), wall);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "with every default";
}

TEST_F(QueriesTest, QueriesSeeObjectsMovedByHandAfterTheNextStep) {
    // Brings the scene into the world at its old place first, so that the next frame has to carry
    // a move and not a first insertion.
    Frames(1);
    wall->transform().SetPosition({5, 10, 0});
    Frames(1);
    // The wall now spans y 8 to 12. The mask is needed because the zone still stands in the way at
    // y = 0 and would be hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask({"Wall"})));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {1, 0, 0}, 100, LayerMask::GetMask({"Wall"})));
    ball->transform().SetPosition({0, 0, -5});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100)) << "SyncTransforms pushes hand moves at once";
}

TEST_F(QueriesTest, SphereCastFindsTheFirstColliderAhead) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 100, LayerMask::kAll, QueryTriggers::Ignore));
    EXPECT_EQ(hit.sceneObject(), wall);
    // The distance is what the sphere's centre travels: the face at 4.5 less the radius 0.5. The
    // hit point lies on the face itself.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    // Starting inside the trigger zone: the zone is not reported, the wall behind it is.
    ASSERT_TRUE(Physics::SphereCast({2, 0, 0}, 0.5f, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.sceneObject(), wall);
    // The centre stops at 3.5, so the sphere's front reaches x = 4.0, short of the wall at 4.5.
    EXPECT_FALSE(Physics::SphereCastFromTo({0, 0, 0}, {3.5f, 0, 0}, 0.5f, hit, LayerMask::kAll, QueryTriggers::Ignore));
}

// The near miss at the ball is a close one: from (0.9, 0, 4.1) to its centre is sqrt(0.81 + 0.81)
// = 1.273, more than the two radii 1.0 + 0.2, though the point lies inside the ball's bounding
// box.
TEST_F(QueriesTest, OverlapSphereFillsTheCallersBufferAndDropsTheRest) {
    for (int i = 0; i < 5; ++i) AddBox(Object("crate", {-3.0f - float(i) * 0.2f, 0, 0}), {0.5f, 0.5f, 0.5f});
    Collider* buffer[8] = {};
    EXPECT_EQ(Physics::OverlapSphere({-3.4f, 0, 0}, 1.0f, buffer, 8), 5);
    Collider* small[3] = {};
    // The result counts the entries written, not the colliders found, so all three pointers can be
    // used in the loop below.
    EXPECT_EQ(Physics::OverlapSphere({-3.4f, 0, 0}, 1.0f, small, 3), 3) << "what does not fit is dropped";
    for (Collider* c : small) EXPECT_EQ(c->sceneObject()->name(), "crate");
    // Exact shapes, not bounds: the sphere's corner region misses the ball.
    EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 4.1f}, 0.2f, buffer, 8), 0);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.1f, buffer, 8), 1);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.1f, buffer, 8, LayerMask::kAll, QueryTriggers::Ignore), 0);
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f, buffer, 8, ~(1u << 3)), 0);
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
}

TEST_F(QueriesTest, ClosestPointAndBoundsFollowShapeScaleAndPose) {
    struct Row {
        Collider* collider;
        Vec3 query, expected;
    };
    SceneObject* cap = Object("cap", {0, -5, 0});
    // The height includes both caps, so the end spheres are centred 2 / 2 - 0.5 = 0.5 from the
    // middle, at y = -5.5 and -4.5. A query at y = -5 therefore meets the straight side.
    auto* capsule = cap->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    SceneObject* scaled = Object("scaled", {0, 10, 0});
    scaled->transform().SetLocalScale({2, 1, 1});
    auto* box = AddBox(scaled, {1, 1, 1});
    // The scale applies to size and centre alike: the box is 2 wide around x = 2, hence the span 1
    // to 3 expected of the bounds below.
    box->SetCenter({1, 0, 0});  // local units: 2 world units to the right
    const Row rows[] = {
        {wall->Get<Collider>(), {0, 0, 0}, {4.5f, 0, 0}},
        {wall->Get<Collider>(), {5, 0.5f, 0}, {5, 0.5f, 0}},  // inside: the point itself
        {ball->Get<Collider>(), {0, 0, 0}, {0, 0, 4}},
        // towards the upper end sphere (centre y = -4.5) along (3, 1.5) / |(3, 1.5)|
        {capsule, {3, -3, 0}, {0.5f * 0.8944f, -4.5f + 0.5f * 0.4472f, 0}},
        {capsule, {2, -5, 0}, {0.5f, -5, 0}},
        {box, {10, 10, 0}, {3, 10, 0}},
    };
    for (const Row& r : rows) {
        Vec3 p = Physics::ClosestPoint(r.query, *r.collider);
        EXPECT_NEAR(p.x, r.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, r.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, r.expected.z, 1e-3f);
    }
    Bounds b = box->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-4f);
    EXPECT_NEAR(b.max().x, 3, 1e-4f);
    EXPECT_NEAR(b.size().y, 1, 1e-4f);
}

}  // namespace physics_test
