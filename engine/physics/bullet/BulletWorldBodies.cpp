// The requests a RigidBody component makes of its body (velocities, forces, moves, sleep),
// kept for the step when the body is not simulated yet.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {
namespace {
// Below this a mass is clamped (a zero mass would make a dynamic body static).
constexpr float kMinMass = 1e-4f;
}  // namespace

// ------------------------------------------------------------------ body requests

BodyRecord* BulletWorld::Body(const RigidBody& b) {
    // A negative handle means the component has no record here; any other handle must be below
    // bodies_.size(), as it indexes the vector directly. The methods below test the result for
    // null before they use it.
    return b.handle_ >= 0 ? bodies_[size_t(b.handle_)].get() : nullptr;
}

// Before the body is live this is the last set velocity plus the changes added since. Setting
// (1,0,0) and then adding an impulse of (4,0,0) to a mass of 2 reads back as (3,0,0). Forces
// waiting in pendingForce are not part of the sum.
Vec3 BulletWorld::Velocity(const RigidBody& b) {
    BodyRecord* r = Body(b);
    if (!r) return {};
    if (r->live) return FromBt(r->body->getLinearVelocity());
    return r->pendingVelocity + r->pendingDeltaV;
}

void BulletWorld::SetVelocity(RigidBody& b, const Vec3& v) {
    BodyRecord* r = Body(b);
    if (!r) return;
    if (r->live) {
        r->body->setLinearVelocity(ToBt(v));
        // Bullet does not wake a sleeping body when its velocity is written, so without this the
        // new velocity would have no effect until something else woke it.
        if (!r->kinematic) r->body->activate(true);
        return;
    }
    r->hasPendingVelocity = true;
    r->pendingVelocity = v;
    // A set velocity replaces the impulses stored so far, while later ones add on top of it.
    // pendingForce is left alone and still counts.
    r->pendingDeltaV = {};
}

Vec3 BulletWorld::AngularVelocity(const RigidBody& b) {
    BodyRecord* r = Body(b);
    if (!r) return {};
    if (r->live) return FromBt(r->body->getAngularVelocity());
    return r->pendingAngular + r->pendingDeltaW;
}

void BulletWorld::SetAngularVelocity(RigidBody& b, const Vec3& w) {
    BodyRecord* r = Body(b);
    if (!r) return;
    if (r->live) {
        r->body->setAngularVelocity(ToBt(w));
        if (!r->kinematic) r->body->activate(true);
        return;
    }
    r->hasPendingAngular = true;
    r->pendingAngular = w;
    r->pendingDeltaW = {};
}

// The mode decides whether the mass and the step length matter. With f = (6,0,0) and a mass of 2,
// the pending branch stores a force of 6 for Force, a force of 12 for Acceleration, a velocity
// change of 3 for Impulse and one of 6 for VelocityChange. Kinematic bodies ignore the call.
void BulletWorld::AddForce(RigidBody& b, const Vec3& f, int mode) {
    BodyRecord* r = Body(b);
    if (!r || b.isKinematic()) return;
    // The clamp also keeps the division in the pending impulse branch finite.
    float mass = std::max(b.mass(), kMinMass);
    auto m = ForceMode(mode);
    if (!r->live) {
        if (m == ForceMode::Force)
            r->pendingForce += f;
        else if (m == ForceMode::Acceleration)
            r->pendingForce += f * mass;
        else if (m == ForceMode::Impulse)
            r->pendingDeltaV += f / mass;
        else
            r->pendingDeltaV += f;
        return;
    }
    btRigidBody& body = *r->body;
    switch (m) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(ToBt(f * mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            // The velocity is written directly, so the linear factor has to be applied by hand to
            // keep locked axes still. Bullet applies it itself in the force and impulse calls
            // above.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(f) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void BulletWorld::AddForceAtPosition(RigidBody& b, const Vec3& f, const Vec3& at, int mode) {
    BodyRecord* r = Body(b);
    if (!r || b.isKinematic()) return;
    if (!r->live) {
        AddForce(b, f, mode);  // before the body exists its centre is where the push goes
        return;
    }
    btRigidBody& body = *r->body;
    float mass = std::max(b.mass(), kMinMass);
    // Bullet expects the offset from the centre of mass in world axes, not a world point: a push
    // at (3,0,0) on a body centred at (1,0,0) has the offset (2,0,0).
    btVector3 rel = ToBt(at) - body.getCenterOfMassPosition();
    switch (ForceMode(mode)) {
        case ForceMode::Force:
            body.applyForce(ToBt(f), rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(ToBt(f * mass), rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            // Bullet divides an impulse by the mass, so scaling by the mass first makes f the
            // change in linear velocity. The spin it adds still depends on the inertia.
            body.applyImpulse(ToBt(f * mass), rel);
            break;
    }
    body.activate(true);
}

void BulletWorld::AddTorque(RigidBody& b, const Vec3& t, int mode) {
    BodyRecord* r = Body(b);
    if (!r || b.isKinematic()) return;
    auto m = ForceMode(mode);
    if (!r->live) {
        if (m == ForceMode::Force)
            r->pendingTorque += t;
        else if (m == ForceMode::Acceleration)
            r->pendingDeltaW += t * lastDt_;
        else
            r->pendingDeltaW += t;  // impulses need the inertia: treated as a change of spin
        return;
    }
    btRigidBody& body = *r->body;
    switch (m) {
        case ForceMode::Force:
            body.applyTorque(ToBt(t));
            break;
        case ForceMode::Acceleration:
            // Adding to the spin directly leaves the inertia out, as an acceleration should. It
            // uses the length of the last step: 5 rad/s² with lastDt_ at 0.02 adds 0.1 rad/s at
            // once. The angular factor is applied by hand for the same reason as the linear one in
            // AddForce.
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(t * lastDt_) * body.getAngularFactor());
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(t) * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

// Only the target is recorded, for live and waiting bodies alike, so BodyPose does not change
// because of this call. A second call before the target is used replaces the first.
void BulletWorld::MovePosition(RigidBody& b, const Vec3& p) {
    BodyRecord* r = Body(b);
    if (!r) return;
    r->hasMovePosition = true;
    r->movePosition = p;
}

void BulletWorld::MoveRotation(RigidBody& b, const Quat& q) {
    BodyRecord* r = Body(b);
    if (!r) return;
    r->hasMoveRotation = true;
    r->moveRotation = q.Normalized();
}

// On false, p and q are left untouched, so the caller must check the result before reading them.
bool BulletWorld::BodyPose(const RigidBody& b, Vec3& p, Quat& q) {
    BodyRecord* r = Body(b);
    if (!r || !r->live) return false;
    const btTransform& t = r->body->getWorldTransform();
    p = FromBt(t.getOrigin());
    q = FromBt(t.getRotation());
    return true;
}

// A body that is not live drops the request instead of storing it.
void BulletWorld::Sleep(RigidBody& b) {
    BodyRecord* r = Body(b);
    if (!r || !r->live || r->kinematic) return;
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even on a body whose deactivation is disabled, where
    // setActivationState would leave it unchanged.
    r->body->forceActivationState(ISLAND_SLEEPING);
}

void BulletWorld::WakeUp(RigidBody& b) {
    BodyRecord* r = Body(b);
    if (r && r->live && !r->kinematic) r->body->activate(true);
}

// A missing or not yet live body counts as sleeping. One that Bullet merely considers ready for
// sleep is still active and gives false.
bool BulletWorld::IsSleeping(const RigidBody& b) {
    BodyRecord* r = Body(b);
    return !r || !r->live || !r->body->isActive();
}

RigidBody* BulletWorld::AttachedBody(const Collider& c) {
    if (c.handle_ >= 0) {
        const ColliderRecord& r = *colliders_[size_t(c.handle_)];
        // A placed collider already knows its body, and a negative index there means it has none.
        // The search below serves colliders that are not placed yet.
        if (r.place != ColliderRecord::Place::None) return r.body >= 0 ? bodies_[size_t(r.body)]->rigidBody : nullptr;
    }
    int32_t owner = FindOwnerBody(c);
    return owner >= 0 ? bodies_[size_t(owner)]->rigidBody : nullptr;
}

int32_t BulletWorld::HandleOf(const RigidBody& b) const { return b.handle_; }

RigidBody* BulletWorld::BodyComponent(int32_t bi) {
    return bi >= 0 && size_t(bi) < bodies_.size() ? bodies_[size_t(bi)]->rigidBody : nullptr;
}

// ContactTracker reads this after the step, when the solver has already changed the velocity of a
// dynamic body: a ball that hit the floor would show its rebound instead of its impact. The solver
// does not change kinematic bodies, so their current velocity will do.
Vec3 BulletWorld::PreStepVelocity(int32_t h) {
    ColliderRecord* r = Record(h);
    if (!r || r->body < 0) return {};
    BodyRecord& b = *bodies_[size_t(r->body)];
    if (!b.live) return {};
    return b.kinematic ? FromBt(b.body->getLinearVelocity()) : b.preStepVelocity;
}

}  // namespace engine
