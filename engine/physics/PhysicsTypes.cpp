#include "engine/physics/PhysicsTypes.h"

#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static constexpr EnumName<CapsuleCollider::Direction> values[] = {
        {CapsuleCollider::Direction::X, "X"}, {CapsuleCollider::Direction::Y, "Y"}, {CapsuleCollider::Direction::Z, "Z"}};
};
template <>
struct EnumNames<Ragdoll::Mode> {
    static constexpr EnumName<Ragdoll::Mode> values[] = {
        {Ragdoll::Mode::Active, "Active"}, {Ragdoll::Mode::Kinematic, "Kinematic"}, {Ragdoll::Mode::Disabled, "Disabled"}};
};
template <>
struct EnumNames<Ragdoll::State> {
    static constexpr EnumName<Ragdoll::State> values[] = {
        {Ragdoll::State::Alive, "Alive"}, {Ragdoll::State::Dead, "Dead"}, {Ragdoll::State::Frozen, "Frozen"}};
};
template <>
struct EnumNames<Ragdoll::Shape> {
    static constexpr EnumName<Ragdoll::Shape> values[] = {
        {Ragdoll::Shape::Capsule, "Capsule"}, {Ragdoll::Shape::Box, "Box"}, {Ragdoll::Shape::Sphere, "Sphere"}};
};
template <>
struct EnumNames<Ragdoll::Joint> {
    static constexpr EnumName<Ragdoll::Joint> values[] = {{Ragdoll::Joint::ConeTwist, "ConeTwist"},
                                                          {Ragdoll::Joint::Hinge, "Hinge"}};
};

namespace {

void RegisterRagdoll() {
    using M = Ragdoll::Muscle;
    Reflect<M>("RagdollMuscle")
        .Field("bone", &M::bone)
        .Field("parent", &M::parent)
        .Field("shape", &M::shape)
        .Field("center", &M::center)
        .Field("axis", &M::axis)
        .Field("radius", &M::radius)
        .Field("length", &M::length)
        .Field("size", &M::size)
        .Field("mass", &M::mass)
        .Field("joint", &M::joint)
        .Field("swingLimit", &M::swingLimit)
        .Field("twistLimit", &M::twistLimit)
        .Field("hingeAxis", &M::hingeAxis)
        .Field("lowerLimit", &M::lowerLimit)
        .Field("upperLimit", &M::upperLimit)
        .Field("mappingWeight", &M::mappingWeight)
        .Field("muscleWeight", &M::muscleWeight)
        .Field("pinWeight", &M::pinWeight);
    Reflect<Ragdoll>("Ragdoll")
        .Field("muscles", &Ragdoll::muscles)
        .Field("mappingWeight", &Ragdoll::mappingWeight)
        .Field("muscleWeight", &Ragdoll::muscleWeight)
        .Field("pinWeight", &Ragdoll::pinWeight)
        .Field("muscleStrength", &Ragdoll::muscleStrength)
        .Field("targetAnimator", &Ragdoll::targetAnimator)
        .Property("mode", &Ragdoll::mode, &Ragdoll::SetMode)
        .Property("state", &Ragdoll::state, &Ragdoll::SetState);
}

}  // namespace

void RegisterPhysicsTypes() {
    Reflect<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter)
        .Field("continuous", &Collider::continuous);
    Reflect<BoxCollider>("BoxCollider").Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    Reflect<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    Reflect<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    Reflect<RigidBody>("RigidBody")
        .Property("mass", &RigidBody::mass, &RigidBody::SetMass)
        .Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic)
        .Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity)
        .Property("drag", &RigidBody::drag, &RigidBody::SetDrag)
        .Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag)
        .Property("constraints", &RigidBody::constraints, &RigidBody::SetConstraints);
    RegisterRagdoll();
}

}  // namespace engine
