// PlanSnapshot: the level as the jump planner needs it, read once per plan (the world does not
// move while a plan is made): the boxes of the saws, the barrels' colliders and every other
// collider, the live barrels and the level's bounds. The boxes only rule physics queries out:
// where a body's box meets none of them the query cannot find anything, so the planner skips
// it; elsewhere it asks the physics as before.
#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

class ExplosiveBarrelBehaviour;
class LimitController;
namespace engine {
class Collider;
}

class PlanSnapshot {
public:
    // The one snapshot, read again from the level now (its lists keep their room, so a snapshot
    // taken every frame allocates nothing once grown). Valid until the next call.
    static const PlanSnapshot& Now();

    // Whether a saw's collider may meet the box [lo, hi].
    bool SawIn(const engine::Vec3& lo, const engine::Vec3& hi) const;
    // Whether a barrel's collider may meet the box [lo, hi].
    bool BarrelIn(const engine::Vec3& lo, const engine::Vec3& hi) const;
    // Whether any collider at all may meet the box [lo, hi].
    bool AnythingIn(const engine::Vec3& lo, const engine::Vec3& hi) const;

    const std::vector<ExplosiveBarrelBehaviour*>& barrels() const { return barrels_; }
    const std::vector<engine::Bounds>& limits() const { return limits_; }

private:
    void Read();

    struct Box {
        engine::Vec3 lo, hi;
    };
    static bool AnyMeets(const std::vector<Box>& boxes, const engine::Vec3& lo, const engine::Vec3& hi);

    std::vector<Box> saws_;
    std::vector<Box> barrelBoxes_;
    std::vector<Box> solids_;
    std::vector<engine::Collider*> colliders_;
    std::vector<ExplosiveBarrelBehaviour*> barrels_;
    std::vector<LimitController*> limitControllers_;
    std::vector<engine::Bounds> limits_;
};
