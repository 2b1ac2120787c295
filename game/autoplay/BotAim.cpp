#include "game/autoplay/BotAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The ray origin + d t is clipped to the screen's inner box (slabs); the finger goes `reach`
// along it, or as far as the box allows, but never before the ray enters the box.
std::optional<engine::Vec2> BotAim::FingerAlong(engine::Vec2 origin, engine::Vec2 direction, engine::Vec2 screen,
                                                float reachFraction, float marginFraction) {
    float reach = reachFraction * screen.y, margin = marginFraction * screen.y;
    engine::Vec2 d = direction.Normalized();
    if (d.SqrLength() < engine::kEpsilon) return std::nullopt;
    float lo[2] = {margin, margin}, hi[2] = {screen.x - margin, screen.y - margin};
    float o[2] = {origin.x, origin.y}, v[2] = {d.x, d.y};
    float enter = 0, exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(v[axis]) < engine::kEpsilon) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / v[axis], t1 = (hi[axis] - o[axis]) / v[axis];
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    float t = std::min(std::max(reach, enter), exit);
    if (t < kMinReach * screen.y || t < enter) return std::nullopt;
    return origin + d * t;
}

// Solves |target + v t - from| = speed t for the smallest positive t.
engine::Vec3 BotAim::Lead(const engine::Vec3& from, const engine::Vec3& target, const engine::Vec3& targetVelocity,
                          float speed) {
    engine::Vec3 r = target - from;
    float a = engine::Dot(targetVelocity, targetVelocity) - speed * speed;
    float b = 2 * engine::Dot(r, targetVelocity);
    float c = engine::Dot(r, r);
    float t = -1;
    if (std::fabs(a) < engine::kEpsilon) {
        if (std::fabs(b) > engine::kEpsilon) t = -c / b;
    } else {
        float disc = b * b - 4 * a * c;
        if (disc >= 0) {
            float root = std::sqrt(disc);
            float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
            float lo = std::min(t1, t2), hi = std::max(t1, t2);
            t = lo > 0 ? lo : hi;
        }
    }
    return t > 0 ? target + targetVelocity * t : target;
}
