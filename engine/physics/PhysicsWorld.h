// The physics system of the frame: one simulation step of exactly the engine's fixed step
// per FixedStep (the step follows the time scale, so slow motion slows the simulation and
// keeps it stable), then the trigger and contact callbacks. Created on first use with
// PhysicsWorld::Get(); game code normally uses the components and Physics instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class BulletWorld;
class PhysicsStepHook;

class PhysicsWorld final : public EngineSystem {
public:
    // Runs before other systems' fixed steps, so they see this step's poses.
    static constexpr int kOrder = -100;

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();
    // The world when one exists (no creation), for destructors.
    static PhysicsWorld* Find();

    int order() const override { return kOrder; }
    void FixedStep(float dt) override;
    void SceneUnloaded() override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    void AddStepHook(PhysicsStepHook* hook);
    void RemoveStepHook(PhysicsStepHook* hook);

    uint64_t stepCount() const { return steps_; }
    // Allocation calls made by the physics library, and those that reached the heap.
    static uint64_t BackendAllocationCount();
    static uint64_t BackendHeapRefillCount();
    static bool BackendPooling();

    BulletWorld& bullet() { return *bullet_; }

private:
    std::unique_ptr<BulletWorld> bullet_;
    std::vector<PhysicsStepHook*> hooks_;
    uint64_t steps_ = 0;
};

}  // namespace engine
