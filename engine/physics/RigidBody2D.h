// RigidBody2D: a point mass moving in its object's plane, without shape or collisions: the 2D
// body of screen UI sprites (a burst of coins flying to a counter) and of anything else that
// only drifts, is pushed and is pulled. The plane position it moves is a UI element's anchored
// position (reference units) when the object has a UIRect, else the Transform's local x, y.
//
// Simulated once per physics step, after every OnPhysicsStep callback of that step, so a
// force added there acts in the same step:
//     v += (gravity.xy * gravityScale + force / mass) * dt;  v *= max(0, 1 - drag * dt);  p += v * dt
// Impulses and velocity changes act at once. A position set by hand between steps is kept.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsStepHook.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody2D : public Component, private PhysicsStepHook {
public:
    static void RegisterType();

    float mass = 1;          // > 0
    float gravityScale = 1;  // times the physics gravity's x and y; 0 floats
    float drag = 0;          // linear damping per second, >= 0 (the same form as RigidBody's)
    Vec2 velocity{0, 0};     // plane units per second

    // Force: over the next step, mass-dependent; Acceleration: over the next step;
    // Impulse: at once, mass-dependent; VelocityChange: at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

    Vec2 position() const;
    void SetPosition(Vec2 position);
    float speed() const { return velocity.Length(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void BeforePhysicsStep(float dt) override;
    void AfterPhysicsStep() override {}

    Vec2 force_{0, 0};  // gathered for the next step, in mass-dependent units
};

}  // namespace engine
