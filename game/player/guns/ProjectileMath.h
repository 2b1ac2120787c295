// The points of a thrown projectile's arc, for the trajectory preview.
#pragma once
#include <vector>

#include "engine/core/Math.h"

class ProjectileMath {
public:
    // iterations + 1 points (x, y) of the arc of a launch at `angle` radians and `speed`,
    // evenly spaced in x up to `distance`, under `gravity` (positive pulls down); none for a
    // negative count.
    static std::vector<engine::Vec2> ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                         float angle);
    // The same into `points` (cleared first), reusing its storage: the preview redraws it every frame.
    static void ProjectileArcPoints(int iterations, float speed, float distance, float gravity, float angle,
                                    std::vector<engine::Vec2>& points);
};
