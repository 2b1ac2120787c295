#include "game/autoplay/BotSight.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/player/PlayerController.h"

namespace {

// Offsets from the body's centre tried in turn: the centre, the head, the legs.
constexpr float kAimOffsets[] = {0.0f, 0.55f, -0.55f};
constexpr float kLineSlack = 0.5f;    // the sweep runs a little past the aimed point
constexpr float kShotRadius = 0.2f;   // the projectile template's sphere
constexpr int kMaxPassThroughs = 12;  // platforms and walls a line is followed through
constexpr float kPassStep = 0.05f;    // past a collider the line flies through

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
    return PlayerController::MuzzleFrom(pivot, direction.Normalized());
}

void BotSight::LiveEnemies(std::vector<EnemyController*>& out, bool onScreenOnly) {
    out.clear();
    for (EnemyController* e : engine::FindAll<EnemyController>()) {
        if (e->dead || !e->_collider) continue;
        if (onScreenOnly && !e->IsRendered()) continue;
        out.push_back(e);
    }
}

// Sweeps the projectile's sphere along the line over the layers that hold its targets and
// the platforms, stepping past the walls, crates and grounds it flies through.
bool BotSight::FirstTarget(const engine::Vec3& muzzle, engine::Vec2 direction, float reach,
                           engine::SceneObject*& target, engine::Vec3& at) {
    static const uint32_t mask =
        engine::LayerMask::GetMask({"Enemy", "Platform", "PlayerPlatform", "Default", "Ground"});
    engine::Vec3 dir{direction.x, direction.y, 0};
    engine::Vec3 from = muzzle;
    float left = reach;
    for (int i = 0; i < kMaxPassThroughs && left > 0; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(from, kShotRadius, dir, hit, left, mask, engine::QueryTriggers::Ignore))
            return false;
        engine::SceneObject* o = hit.sceneObject();
        // Platforms remove a projectile that touches them; enemies and barrels take it.
        if (o && (o->GetInParent<EnemyController>() || o->Get<ExplosiveBarrelBehaviour>() ||
                  o->Get<PlatformColliderBehaviour>())) {
            target = o->GetInParent<EnemyController>() ? o->GetInParent<EnemyController>()->sceneObject() : o;
            at = from + dir * hit.distance;
            return true;
        }
        // Past this collider: a sweep starting inside it does not see it again.
        float step = hit.distance + kPassStep;
        from = from + dir * step;
        left -= step;
    }
    return false;
}

std::optional<engine::Vec3> BotSight::ClearShot(const engine::Vec3& pivot, EnemyController& enemy, const Seen& seen) {
    engine::Vec3 center = enemy.WorldCapsuleCenter();
    for (float offset : kAimOffsets) {
        engine::Vec3 aim{center.x, center.y + offset, pivot.z};
        engine::Vec2 dir = (aim - pivot).xy().Normalized();
        engine::Vec3 muzzle = MuzzleFrom(pivot, dir);
        // The shot flies along the aim from the muzzle; a target nearer than the muzzle is behind it.
        float reach = (aim - pivot).xy().Length() - PlayerController::kMuzzleDistance;
        if (reach <= 0 || (seen && !seen(muzzle))) continue;
        engine::SceneObject* first = nullptr;
        engine::Vec3 at;
        if (!FirstTarget(muzzle, dir, reach + kLineSlack, first, at)) continue;
        EnemyController* hit = first->Get<EnemyController>();
        if (!hit || hit->dead || (seen && !seen(at))) continue;
        return aim;
    }
    return std::nullopt;
}
