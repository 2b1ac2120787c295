// BotSight: what the bot sees of the level: the live enemies on screen, the point a shot
// leaves from, and whether the straight line of a shot from there meets a given enemy before
// anything solid. Reads the world only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class EnemyController;

class BotSight {
public:
    // Distance of the projectile's start from the arm pivot along the aim, and its drop below
    // the pivot (the player's shot puts it there).
    static constexpr float kMuzzleDistance = 1.5f;
    static constexpr float kMuzzleDrop = 0.1f;
    // Height of the arm pivot above the player's feet (the player template).
    static constexpr float kPivotHeight = 1.5f;

    // The layers that stop a shot or carry the player (every layer but the player's own, the
    // projectiles', shells', ragdoll parts', triggers' and the UI's).
    static uint32_t SolidMask();
    // Where a shot aimed along `direction` (unit, plane of play) from the arm pivot starts.
    static engine::Vec3 MuzzleFrom(const engine::Vec3& pivot, engine::Vec2 direction);

    // Live enemies (not dead, with a body) into `out` (cleared first); onScreenOnly keeps the
    // ones the main camera renders.
    static void LiveEnemies(std::vector<EnemyController*>& out, bool onScreenOnly);

    // The point of `enemy` a shot from `pivot` reaches in a straight line before anything
    // solid (its body's centre, head or legs, in that order), or nullopt.
    static std::optional<engine::Vec3> ClearShot(const engine::Vec3& pivot, EnemyController& enemy);
};
