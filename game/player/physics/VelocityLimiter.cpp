/*
 * Scales an over-fast velocity down to currMaxVelocity in each physics step; an override swaps
 * that limit and starts a routine that puts back the one captured at creation.
 */
#include "game/player/physics/VelocityLimiter.h"

#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"

void VelocityLimiter::RegisterType() {
    engine::Reflect<VelocityLimiter>("VelocityLimiter")
        .Field("maxVelocity", &VelocityLimiter::maxVelocity)
        .Field("rigidbody", &VelocityLimiter::rigidbody);
}

void VelocityLimiter::OnCreate() {
    if (!rigidbody) rigidbody = Get<engine::RigidBody>();
    currMaxVelocity = initialSpeedLimit = maxVelocity;
}

void VelocityLimiter::OnPhysicsStep() {
    if (!rigidbody) return;
    engine::Vec3 v = rigidbody->velocity();
    float speed = v.Length();
    // Direction is kept: with a limit of 10, (30, 0, 40) has speed 50 and becomes (6, 0, 8).
    if (speed > currMaxVelocity) rigidbody->SetVelocity(v * (currMaxVelocity / speed));
}

void VelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    currMaxVelocity = newMax;
    // Left running, the earlier routine would end the newer override too soon.
    if (tempVelocityRoutine.IsValid()) StopRoutine(tempVelocityRoutine);
    tempVelocityRoutine = StartRoutine(RestoreAfter(duration));
}

void VelocityLimiter::RestoreInitialLimit() { currMaxVelocity = initialSpeedLimit; }

engine::Routine VelocityLimiter::RestoreAfter(float duration) {
    co_await engine::WaitRealSeconds(duration);
    tempVelocityRoutine = {};
    RestoreInitialLimit();
}
