/*
 * Rebuilds lists of axis-aligned boxes from the level's colliders each time Now is called, then
 * answers box queries by scanning one list. Read sorts the colliders into the lists, and the three
 * query methods share one overlap test, differing only in the list they pass.
 */
#include "game/autoplay/PlanSnapshot.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/LimitController.h"

namespace {
// The physics may see a collider where it stood at the last step (or before a hand move was
// pushed), the Transform where it stands now: the boxes are grown by more than a frame's move.
constexpr float kMoveSlack = 0.5f;
}  // namespace

const PlanSnapshot& PlanSnapshot::Now() {
    static PlanSnapshot snapshot;
    snapshot.Read();
    return snapshot;
}

void PlanSnapshot::Read() {
    saws_.clear();
    barrelBoxes_.clear();
    solids_.clear();
    limits_.clear();
    engine::Vec3 slack{kMoveSlack, kMoveSlack, kMoveSlack};
    engine::FindAll(colliders_, true);
    for (engine::Collider* c : colliders_) {
        engine::Bounds b = c->bounds();
        Box box{b.min() - slack, b.max() + slack};
        engine::SceneObject* o = c->sceneObject();
        if (o->CompareTag("Obstacle")) saws_.push_back(box);
        if (o->GetInParent<ExplosiveBarrelBehaviour>()) barrelBoxes_.push_back(box);
        // Saws and barrels go in here too, so a miss in this list is also a miss in the other two.
        solids_.push_back(box);
    }
    engine::FindAll(barrels_);
    engine::FindAll(limitControllers_);
    // Limits keep their exact bounds, without the slack. A controller without a collider adds no
    // entry.
    for (LimitController* limit : limitControllers_)
        if (const engine::Collider* c = limit->Get<engine::Collider>()) limits_.push_back(c->bounds());
}

// Boxes meet when they overlap on all three axes, and touching faces count. A collider from 0 to 1
// is stored as -0.5 to 1.5, so a query starting at 1.5 still meets it on that axis.
bool PlanSnapshot::AnyMeets(const std::vector<Box>& boxes, const engine::Vec3& lo, const engine::Vec3& hi) {
    for (const Box& b : boxes)
        if (lo.x <= b.hi.x && hi.x >= b.lo.x && lo.y <= b.hi.y && hi.y >= b.lo.y && lo.z <= b.hi.z && hi.z >= b.lo.z)
            return true;
    return false;
}

bool PlanSnapshot::SawIn(const engine::Vec3& lo, const engine::Vec3& hi) const { return AnyMeets(saws_, lo, hi); }

bool PlanSnapshot::BarrelIn(const engine::Vec3& lo, const engine::Vec3& hi) const {
    return AnyMeets(barrelBoxes_, lo, hi);
}

bool PlanSnapshot::AnythingIn(const engine::Vec3& lo, const engine::Vec3& hi) const { return AnyMeets(solids_, lo, hi); }
