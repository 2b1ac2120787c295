// Something that drives bodies itself around each physics step (the ragdoll's muscles and
// pins). Registered with PhysicsWorld; called in registration order.
#pragma once

namespace engine {

class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    // After hand moves were synced, just before the simulation advances by dt.
    virtual void BeforePhysicsStep(float dt) = 0;
    // After the simulation advanced and dynamic poses were written back, before the
    // trigger and contact callbacks.
    virtual void AfterPhysicsStep() = 0;
};

}  // namespace engine
