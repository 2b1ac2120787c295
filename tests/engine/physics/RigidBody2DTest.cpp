// The 2D point mass: a force added in a physics step moves the body in that same step, mass,
// drag and gravity scale act as the 3D body's do, impulses act at once, and the plane it moves
// is a UI element's anchored position or any other object's local x, y.
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Pushes its object's body each physics step, the way a homing sprite does.
struct Pusher : Component {
    Vec2 force;
    void OnPhysicsStep() override {
        if (auto* body = sceneObject()->Get<RigidBody2D>()) body->AddForce(force);
    }
};

class RigidBody2DTest : public PhysicsTest {};

TEST_F(RigidBody2DTest, AForceOfTheStepActsInItWithMassDragAndGravityScale) {
    SceneObject* o = Object("pushed", {0, 0, 0});
    auto* body = o->AddComponent<RigidBody2D>();
    body->mass = 2;
    body->gravityScale = 0;
    o->AddComponent<Pusher>()->force = {10, 0};
    Frames(1);
    EXPECT_NEAR(body->velocity.x, 10.0f / 2 * kStep, 1e-6f) << "pushed in the step the force was added";
    EXPECT_NEAR(body->position().x, body->velocity.x * kStep, 1e-7f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0) << "no gravity at scale 0";

    o->Get<Pusher>()->force = {0, 0};
    body->velocity = {100, 0};
    body->drag = 6;
    body->AddForce({0, 50}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body->velocity.y, 25) << "an impulse acts at once, over the mass";
    Frames(1);
    EXPECT_NEAR(body->velocity.x, 100 * (1 - 6 * kStep), 1e-4f);

    body->drag = 0;
    body->velocity = {0, 0};
    body->gravityScale = 0.5f;
    Frames(1);
    EXPECT_NEAR(body->velocity.y, Physics::gravity().y * 0.5f * kStep, 1e-5f);
}

TEST_F(RigidBody2DTest, AUIElementMovesItsAnchoredPositionAndAnyOtherObjectItsLocalXY) {
    SceneObject* sprite = Object("sprite", {0, 0, 0});
    auto* rect = sprite->AddComponent<UIRect>();
    rect->anchoredPosition = {5, 7};
    auto* spriteBody = sprite->AddComponent<RigidBody2D>();
    spriteBody->gravityScale = 0;
    spriteBody->AddForce({60, -120}, ForceMode::VelocityChange);

    SceneObject* plain = Object("plain", {1, 2, 3});
    auto* plainBody = plain->AddComponent<RigidBody2D>();
    plainBody->gravityScale = 0;
    plainBody->velocity = {60, 0};

    Frames(1);
    EXPECT_NEAR(rect->anchoredPosition.x, 5 + 60 * kStep, 1e-5f);
    EXPECT_NEAR(rect->anchoredPosition.y, 7 - 120 * kStep, 1e-5f);
    EXPECT_EQ(sprite->transform().localPosition(), (Vec3{0, 0, 0})) << "a UI element is placed by its rect";
    EXPECT_NEAR(plain->transform().localPosition().x, 1 + 60 * kStep, 1e-5f);
    EXPECT_FLOAT_EQ(plain->transform().localPosition().z, 3) << "the plane keeps its depth";

    plain->SetActive(false);
    Frames(1);
    EXPECT_NEAR(plain->transform().localPosition().x, 1 + 60 * kStep, 1e-5f) << "a disabled body stays put";
}

}  // namespace
}  // namespace physics_test
