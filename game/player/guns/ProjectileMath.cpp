/*
 * Samples a launch arc at even steps of x; the returning overload only wraps the one that fills a
 * caller's vector.
 */
#include "game/player/guns/ProjectileMath.h"

#include <cmath>

std::vector<engine::Vec2> ProjectileMath::ProjectileArcPoints(int iterations, float speed, float distance,
                                                              float gravity, float angle) {
    std::vector<engine::Vec2> points;
    ProjectileArcPoints(iterations, speed, distance, gravity, angle, points);
    return points;
}

// Time at each x is x over the horizontal speed. With 2 iterations, distance 6, speed 10, gravity
// 10 and angle 0, the points are (0, 0), (3, -0.45) and (6, -1.8).
void ProjectileMath::ProjectileArcPoints(int iterations, float speed, float distance, float gravity, float angle,
                                         std::vector<engine::Vec2>& points) {
    points.clear();
    if (iterations < 0) return;
    points.reserve(size_t(iterations) + 1);
    float step = distance / float(iterations);
    for (int i = 0; i <= iterations; ++i) {
        float x = step * float(i);
        float t = x / (std::cos(angle) * speed);
        points.push_back({x, std::sin(angle) * speed * t - 0.5f * gravity * t * t});
    }
}
