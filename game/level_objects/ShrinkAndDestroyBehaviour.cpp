/*
 * Each enable restores full size and starts a timed routine, whose shrink tween ends by handing
 * the object to PoolManager.
 */
#include "game/level_objects/ShrinkAndDestroyBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/level_objects/PoolManager.h"

namespace {
constexpr float kLifeSeconds = 2.0f;
constexpr float kShrinkSeconds = 0.25f;
}  // namespace

void ShrinkAndDestroyBehaviour::OnEnable() {
    // A tween left from an earlier use would go on shrinking the reused object.
    engine::Tweens::KillTarget(transform());
    transform().SetLocalScale(engine::Vec3::One());
    body_ = Get<engine::RigidBody>();
    StartRoutine(ShrinkRoutine());
}

engine::Routine ShrinkAndDestroyBehaviour::ShrinkRoutine() {
    co_await engine::WaitSeconds(kLifeSeconds);
    // The tween may finish after this component is gone, so its callback tests a Ref instead of
    // using this.
    engine::Ref<ShrinkAndDestroyBehaviour> self(this);
    engine::Tweens::ScaleTo(transform(), engine::Vec3::Zero(), kShrinkSeconds).OnComplete([self] {
        if (!self) return;
        // Stopped here so that the next use does not inherit this motion.
        if (self->body_) self->body_->SetVelocity(engine::Vec3::Zero());
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->destroy(self->sceneObject());
    });
}

void ShrinkAndDestroyBehaviour::RegisterType() {
    engine::Reflect<ShrinkAndDestroyBehaviour>("ShrinkAndDestroyBehaviour");
}
