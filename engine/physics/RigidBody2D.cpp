/*
 * Gathers pushes between physics steps and turns them into motion of a UI rect or a Transform:
 * lasting pushes wait in force_, instant ones change velocity directly, and the step hook,
 * registered while the component is enabled, applies both.
 */
#include "engine/physics/RigidBody2D.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

void RigidBody2D::AddForce(Vec2 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by mass because the step divides by it: 3 at mass 2 is stored as 6 and acts
            // as 3.
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

Vec2 RigidBody2D::position() const {
    if (const UIRect* rect = UIRect::Of(*sceneObject())) return rect->anchoredPosition;
    return transform().localPosition().xy();
}

void RigidBody2D::SetPosition(Vec2 position) {
    if (UIRect* rect = UIRect::Of(*sceneObject())) {
        rect->anchoredPosition = position;
        return;
    }
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({position, local.z});
}

void RigidBody2D::OnEnable() { PhysicsWorld::Get().AddStepHook(this); }

void RigidBody2D::OnDisable() {
    // Without this, a push gathered before disabling would act on the first step after
    // re-enabling; velocity is kept.
    force_ = {0, 0};
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveStepHook(this);
}

void RigidBody2D::BeforePhysicsStep(float dt) {
    Vec2 acceleration = Physics::gravity().xy() * gravityScale + force_ / mass;
    force_ = {0, 0};
    velocity += acceleration * dt;
    // The clamp keeps strong drag from reversing the motion: drag 100 at dt 0.02 gives -1, held at
    // 0.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    SetPosition(position() + velocity * dt);
}

void RigidBody2D::RegisterType() {
    Reflect<RigidBody2D>("RigidBody2D")
        .Field("mass", &RigidBody2D::mass)
        .Field("gravityScale", &RigidBody2D::gravityScale)
        .Field("drag", &RigidBody2D::drag)
        .Field("velocity", &RigidBody2D::velocity);
}

}  // namespace engine
