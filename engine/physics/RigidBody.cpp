/*
 * Keeps the body's settings in the component's fields and passes everything about its motion to
 * the BulletWorld, handing over the component itself. Setters that notify the world store the
 * value first and then call BodyChanged, so a setting made while there is no world stays in the
 * field. Velocities, forces and moves have no field here: without a world, writes are dropped and
 * reads give a fallback. OnEnable is the one place that uses PhysicsWorld::Get instead of Find.
 */
#include "engine/physics/RigidBody.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Looked up on each call and not cached, so no pointer is held past the world's life. Null when
// Find gives no world, so callers test it first.
BulletWorld* World() {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? &w->bullet() : nullptr;
}
}  // namespace

// handle_ starts at -1, so a component that was never given a record skips the lookup. If the
// handle is still set after OnDestroy, BodyDestroyed is called again here.
RigidBody::~RigidBody() {
    if (handle_ >= 0)
        if (BulletWorld* w = World()) w->BodyDestroyed(*this);
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    if (BulletWorld* w = World()) w->BodyChanged(*this);
}

// An unchanged value returns early, so BodyChanged runs only on a real switch; SetMass and
// SetConstraints notify the world even when the value is the same.
void RigidBody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (BulletWorld* w = World()) w->BodyChanged(*this);
}

void RigidBody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (BulletWorld* w = World()) w->BodyChanged(*this);
}

// A negative drag becomes 0: in v *= max(0, 1 - drag * dt) it would give a factor above 1 and
// speed the body up.
void RigidBody::SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
void RigidBody::SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }

void RigidBody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints;
    if (BulletWorld* w = World()) w->BodyChanged(*this);
}

Vec3 RigidBody::velocity() const {
    BulletWorld* w = World();
    return w ? w->Velocity(*this) : Vec3{};
}

void RigidBody::SetVelocity(const Vec3& v) {
    if (BulletWorld* w = World()) w->SetVelocity(*this, v);
}

Vec3 RigidBody::angularVelocity() const {
    BulletWorld* w = World();
    return w ? w->AngularVelocity(*this) : Vec3{};
}

void RigidBody::SetAngularVelocity(const Vec3& v) {
    if (BulletWorld* w = World()) w->SetAngularVelocity(*this, v);
}

// The mode crosses as its integer, Force 0 to VelocityChange 3, so reordering ForceMode changes
// what the world receives.
void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (BulletWorld* w = World()) w->AddForce(*this, force, int(mode));
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (BulletWorld* w = World()) w->AddForceAtPosition(*this, force, position, int(mode));
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (BulletWorld* w = World()) w->AddTorque(*this, torque, int(mode));
}

void RigidBody::MovePosition(const Vec3& position) {
    if (BulletWorld* w = World()) w->MovePosition(*this, position);
}

void RigidBody::MoveRotation(const Quat& rotation) {
    if (BulletWorld* w = World()) w->MoveRotation(*this, rotation);
}

// p counts only when BodyPose returns true; with no world or no simulated pose the Transform
// answers instead.
Vec3 RigidBody::position() const {
    Vec3 p;
    Quat q;
    BulletWorld* w = World();
    return w && w->BodyPose(*this, p, q) ? p : transform().position();
}

Quat RigidBody::rotation() const {
    Vec3 p;
    Quat q;
    BulletWorld* w = World();
    return w && w->BodyPose(*this, p, q) ? q : transform().rotation();
}

void RigidBody::Sleep() {
    if (BulletWorld* w = World()) w->Sleep(*this);
}

void RigidBody::WakeUp() {
    if (BulletWorld* w = World()) w->WakeUp(*this);
}

// Without a world the body counts as asleep.
bool RigidBody::IsSleeping() const {
    BulletWorld* w = World();
    return !w || w->IsSleeping(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Get().bullet().BodyEnabled(*this); }

void RigidBody::OnDisable() {
    if (BulletWorld* w = World()) w->BodyDisabled(*this);
}

void RigidBody::OnDestroy() {
    if (BulletWorld* w = World()) w->BodyDestroyed(*this);
}

// Properties are written through the setters, so reflected values get the same clamping and world
// notification as calls from code.
void RigidBody::RegisterType() {
    Reflect<RigidBody>("RigidBody")
        .Property("mass", &RigidBody::mass, &RigidBody::SetMass)
        .Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic)
        .Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity)
        .Property("drag", &RigidBody::drag, &RigidBody::SetDrag)
        .Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag)
        .Property("constraints", &RigidBody::constraints, &RigidBody::SetConstraints);
}

}  // namespace engine
