// BotAim: where the bot's finger goes. The game aims along the screen direction from the arm
// pivot's screen point to the finger and uses that direction as the direction in the plane of
// play, so a world direction is aimed by putting the finger a reach from the pivot's screen
// point along it; the point is pulled in to stay on the screen. Reaches and margins are
// fractions of the screen's height, so the finger lands at the same place on any screen size.
// Also leads a moving target for the straight, fast projectile.
#pragma once

#include <optional>

#include "engine/core/Math.h"

class BotAim {
public:
    static constexpr float kReach = 0.2083333f;  // preferred finger distance from the pivot
    static constexpr float kMargin = 0.0125f;    // kept free along the screen's edges
    // The game takes the direction only; a reach this long keeps the drift of a moving pivot
    // (between the press and the release) small against it.
    static constexpr float kMinReach = 0.015625f;

    // The finger point `reach` (of the screen height) from `origin` along `direction` (any
    // length, not zero), moved along that line to stay `margin` inside a screen of `screen`
    // pixels (the origin itself may be off the screen); nullopt when the line misses that
    // area or the point would come closer than kMinReach.
    static std::optional<engine::Vec2> FingerAlong(engine::Vec2 origin, engine::Vec2 direction, engine::Vec2 screen,
                                                   float reach = kReach, float margin = kMargin);

    // Where to aim a projectile of `speed` (world units per second) fired from `from` to meet
    // a target at `target` moving at the constant `targetVelocity`; the target itself when no
    // interception exists (the target outruns the projectile).
    static engine::Vec3 Lead(const engine::Vec3& from, const engine::Vec3& target, const engine::Vec3& targetVelocity,
                             float speed);
};
