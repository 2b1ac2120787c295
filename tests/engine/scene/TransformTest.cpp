/*
 * Checks the transform maths and hierarchy on small scenes: poses composed through parents,
 * reparenting with or without keeping the world pose, Euler angles in degrees, and look-up by
 * path, name and sibling index. Each test that needs objects builds its own Engine. Positions are
 * mostly compared within a tolerance, since rotating leaves rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    Engine engine;
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* child = engine.CreateObject("child", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then translate: (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
    ExpectNear(child->transform().position(), {10, 2, 0});
    ExpectNear(child->transform().right(), {0, 1, 0});
    child->transform().SetPosition({10, 0, 0});
    ExpectNear(child->transform().localPosition(), {0, 0, 0});
    // The inverse runs backwards: (10,4,0) less (10,0,0) is (0,4,0), turned back it is (4,0,0),
    // halved it is (2,0,0).
    ExpectNear(parent->transform().InverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Engine engine;
    SceneObject* a = engine.CreateObject("a");
    SceneObject* b = engine.CreateObject("b");
    a->transform().SetPosition({5, 5, 0});
    a->transform().SetRotation(Quat::Euler(0, 0, 45));
    b->transform().SetPosition({1, 2, 3});
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(engine.activeScene().roots().size(), 1u);

    b->transform().SetParent(nullptr, true);
    // With false the local numbers stay and the world pose changes: (1,2,3) under a lands near
    // (4.29, 7.12, 3).
    b->transform().SetParent(&a->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    EXPECT_NE(b->transform().position(), (Vec3{1, 2, 3}));
}

TEST(TransformTest, EulerHelpersRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {45, 0, 270}, {300, 120, 15}};
    for (const Vec3& e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation.
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(TransformTest, FindAndChildOrder) {
    Engine engine;
    SceneObject* root = engine.CreateObject("root");
    SceneObject* body = engine.CreateObject("Body", root);
    engine.CreateObject("First", body);
    SceneObject* hand = engine.CreateObject("RightHand", body);
    EXPECT_EQ(root->transform().Find("Body/RightHand"), &hand->transform());
    EXPECT_EQ(root->transform().Find("Body/Missing"), nullptr);
    EXPECT_EQ(root->FindDeep("RightHand"), hand);
    EXPECT_EQ(hand->transform().GetSiblingIndex(), 1);
    hand->transform().SetSiblingIndex(0);
    EXPECT_EQ(body->transform().GetChild(0), &hand->transform());
}

}  // namespace
