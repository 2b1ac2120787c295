// BotSight: what the bot sees of the level: the live enemies on screen, the point a shot
// leaves from, and whether a shot from there kills. A projectile flies through walls, crates
// and grounds; it is spent on the first enemy (dead or alive) or barrel it meets, removed by
// the first platform it touches, and removed once it leaves the screen, so a shot kills when
// the first of those on its line is a live enemy met while still on screen. Reads the world
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class EnemyController;
namespace engine {
class SceneObject;
}

class BotSight {
public:
    // Height of the arm pivot above the player's feet (the player template).
    static constexpr float kPivotHeight = 1.5f;

    // The layers that carry or stop the player's body (every layer but the player's own, the
    // projectiles', shells', ragdoll parts', triggers' and the UI's).
    static uint32_t SolidMask();
    // Whether a world point is on the screen (now, or as it will be seen from elsewhere).
    using Seen = std::function<bool(const engine::Vec3&)>;
    // Where a shot aimed along `direction` (unit, plane of play) from the arm pivot starts.
    static engine::Vec3 MuzzleFrom(const engine::Vec3& pivot, engine::Vec2 direction);

    // Live enemies (not dead, with a body) into `out` (cleared first); onScreenOnly keeps the
    // ones the main camera renders.
    static void LiveEnemies(std::vector<EnemyController*>& out, bool onScreenOnly);

    // The point of `enemy` (its body's centre, head or legs, in that order) to aim at from
    // `pivot` so that the shot kills it (or another live enemy first), meeting it where `seen`
    // holds; nullopt when none does.
    static std::optional<engine::Vec3> ClearShot(const engine::Vec3& pivot, EnemyController& enemy, const Seen& seen);
    // The first thing a shot from `muzzle` along `direction` (unit, plane of play) is spent
    // on or removed by within `reach`, and where the projectile's centre is then; false when
    // nothing.
    static bool FirstTarget(const engine::Vec3& muzzle, engine::Vec2 direction, float reach,
                            engine::SceneObject*& target, engine::Vec3& at);
};
