// VelocityLimiter: caps a rigid body's speed each physics step, with a temporary limit that
// returns to the normal one by itself a number of real seconds after it was last set.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody;
}

class VelocityLimiter : public engine::Component {
public:
    float maxVelocity = 100;  // world units per second
    engine::Ref<engine::RigidBody> rigidbody;  // empty: the body on this object
    float currMaxVelocity = 0;
    float initialSpeedLimit = 0;
    engine::RoutineHandle tempVelocityRoutine;

    static void RegisterType();

    // `newMax` is the limit for `duration` real seconds; a later call replaces an earlier one.
    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    void RestoreInitialLimit();

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::Routine RestoreAfter(float duration);
};
