/*
 * Owns the Bullet world and the list of step hooks, and hands both time step and hooks to
 * BulletWorld::Step. The constructor publishes the instance in gWorld; Get falls back to the
 * engine when that is empty, while Find may return nullptr.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsStepHook.h"
#include "engine/physics/bullet/BulletAllocator.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {
PhysicsWorld* gWorld = nullptr;
constexpr size_t kReservedHooks = 64;
}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {
    gWorld = this;
    hooks_.reserve(kReservedHooks);
}

PhysicsWorld::~PhysicsWorld() {
    // Runs before bullet_ is destroyed, so code called during that teardown finds no world. The
    // comparison keeps a newer published world in place when an older one goes.
    if (gWorld == this) gWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return gWorld ? *gWorld : Engine::Get().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return gWorld; }

void PhysicsWorld::FixedStep(float dt) {
    ++steps_;
    bullet_->Step(dt, hooks_);
}

void PhysicsWorld::SceneUnloaded() { bullet_->Resolve(); }

Vec3 PhysicsWorld::gravity() const { return FromBt(bullet_->dynamics().getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) { bullet_->SetGravity(g); }

void PhysicsWorld::AddStepHook(PhysicsStepHook* hook) {
    // A hook added twice is kept once, so it runs once per step.
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void PhysicsWorld::RemoveStepHook(PhysicsStepHook* hook) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

uint64_t PhysicsWorld::BackendAllocationCount() { return BulletAllocator::allocationCount(); }
uint64_t PhysicsWorld::BackendHeapRefillCount() { return BulletAllocator::heapRefillCount(); }
bool PhysicsWorld::BackendPooling() { return BulletAllocator::pooling(); }

}  // namespace engine
