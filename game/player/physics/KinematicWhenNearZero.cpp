/*
 * Polls the body's speed once the delay has passed and, on the first slow enough reading, stops
 * it, makes it kinematic and latches done.
 */
#include "game/player/physics/KinematicWhenNearZero.h"

#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "game/player/yMath.h"

namespace {
constexpr float kRestSpeed = 0.005f;  // world units per second
}

void KinematicWhenNearZero::RegisterType() {
    engine::Reflect<KinematicWhenNearZero>("KinematicWhenNearZero").Field("delay", &KinematicWhenNearZero::delay);
}

void KinematicWhenNearZero::OnCreate() { rb = Get<engine::RigidBody>(); }

void KinematicWhenNearZero::_Reset() {
    done = false;
    _timer = 0;
}

void KinematicWhenNearZero::OnUpdate() {
    _timer += engine::Time::deltaTime();
    // After _Reset a body that is still kinematic stops here, so whoever reuses it must make it
    // dynamic first.
    if (!rb || rb->isKinematic() || done || _timer < delay) return;
    if (!yMath::Approximately(rb->velocity().Length(), 0, kRestSpeed)) return;
    rb->SetVelocity(engine::Vec3::Zero());
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    done = true;
}
