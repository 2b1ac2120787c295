#include "game/autoplay/BotSight.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyController.h"

namespace {

// Offsets from the body's centre tried in turn: the centre, the head, the legs.
constexpr float kAimOffsets[] = {0.0f, 0.55f, -0.55f};
constexpr float kLineSlack = 0.5f;   // the sweep runs a little past the aimed point
constexpr float kShotRadius = 0.2f;  // the projectile template's sphere

}  // namespace

uint32_t BotSight::SolidMask() {
    uint32_t mask = engine::LayerMask::kAll;
    for (const char* layer :
         {"Player", "PlayerProjectile", "EnemyProjectile", "Ragdoll", "Shell", "Trigger", "UI", "IgnoreRaycast"}) {
        int index = engine::LayerMask::NameToLayer(layer);
        if (index >= 0) mask &= ~(1u << index);
    }
    return mask;
}

engine::Vec3 BotSight::MuzzleFrom(const engine::Vec3& pivot, engine::Vec2 direction) {
    engine::Vec2 n = direction.Normalized();
    return {pivot.x + kMuzzleDistance * n.x, pivot.y - kMuzzleDrop + kMuzzleDistance * n.y, pivot.z};
}

void BotSight::LiveEnemies(std::vector<EnemyController*>& out, bool onScreenOnly) {
    out.clear();
    for (EnemyController* e : engine::FindAll<EnemyController>()) {
        if (e->dead || !e->_collider) continue;
        if (onScreenOnly && !e->IsRendered()) continue;
        out.push_back(e);
    }
}

std::optional<engine::Vec3> BotSight::ClearShot(const engine::Vec3& pivot, EnemyController& enemy) {
    engine::Vec3 center = enemy.WorldCapsuleCenter();
    uint32_t mask = SolidMask();
    for (float offset : kAimOffsets) {
        engine::Vec3 target{center.x, center.y + offset, pivot.z};
        engine::Vec2 dir = (target - pivot).xy().Normalized();
        engine::Vec3 muzzle = MuzzleFrom(pivot, dir);
        // The shot flies along the aim from the muzzle; a target nearer than the muzzle is behind it.
        float reach = (target - pivot).xy().Length() - kMuzzleDistance;
        if (reach <= 0) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(muzzle, kShotRadius, {dir.x, dir.y, 0}, hit, reach + kLineSlack, mask,
                                         engine::QueryTriggers::Ignore))
            continue;
        engine::SceneObject* o = hit.sceneObject();
        if (o && o->GetInParent<EnemyController>() == &enemy) return target;
    }
    return std::nullopt;
}
