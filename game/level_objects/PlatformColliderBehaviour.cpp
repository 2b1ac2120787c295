/*
 * Picks out the projectiles among the objects that enter a platform's collider and starts the
 * platform's projectile routine for each.
 */
#include "game/level_objects/PlatformColliderBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/PlatformBehaviour.h"

namespace {
constexpr const char* kProjectileTag = "Projectile";
}

void PlatformColliderBehaviour::OnTriggerBegin(engine::Collider& other) {
    engine::SceneObject* o = other.sceneObject();
    if (!o->CompareTag(kProjectileTag)) return;
    // Colliders wired to the same platform share its one shattered flag, so hits through different
    // colliders shatter it once.
    Platform->StartRoutine(Platform->ProjectileRoutine(o));
}

void PlatformColliderBehaviour::RegisterType() {
    engine::Reflect<PlatformColliderBehaviour>("PlatformColliderBehaviour")
        .Field("Platform", &PlatformColliderBehaviour::Platform)
        .Required();
}
