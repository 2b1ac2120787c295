// RecoilArc: the flight of the player after a shot, stepped the way the game moves it: the
// recoil replaces the velocity (minus the aim times the recoil speed), the player's speed cap
// holds the speed at or under the recoil speed on every physics step, then gravity and the
// step's integration move the body. The bot samples it to pick the shot whose recoil lands on
// a platform. Positions and velocities are world units (and per second), the aim a unit
// direction in the plane of play.
#pragma once

#include "engine/core/Math.h"

class RecoilArc {
public:
    // The velocity right after a shot aimed along `aim` (unit) from a body moving at `current`,
    // capped at `recoil` (world units per second) as the player's speed cap does.
    static engine::Vec3 LaunchVelocity(const engine::Vec3& current, engine::Vec2 aim, float recoil);
    // The velocity held to at most `cap` (world units per second).
    static engine::Vec3 Capped(const engine::Vec3& velocity, float cap);

    // Starts at `position` with `velocity`; `speedCap` is the recoil speed; `step` the physics
    // step in seconds (> 0).
    RecoilArc(const engine::Vec3& position, const engine::Vec3& velocity, const engine::Vec3& gravity, float speedCap,
              float step);

    // A contact at `point` with a surface of unit `normal`: the body is put there and loses the
    // part of its velocity going into the surface (it slides along it, no bounce); the impact's
    // friction takes up to `friction` times that part off the sliding velocity.
    void Deflect(const engine::Vec3& point, const engine::Vec3& normal, float friction = 0);

    // The body leaves a floor at `point` with `velocity` (the speed the slide left it) and flies on.
    void Resume(const engine::Vec3& point, const engine::Vec3& velocity);

    // One physics step on; returns the new position.
    const engine::Vec3& Advance();
    const engine::Vec3& position() const { return position_; }
    const engine::Vec3& velocity() const { return velocity_; }
    float elapsed() const { return elapsed_; }

private:
    engine::Vec3 position_;
    engine::Vec3 velocity_;
    engine::Vec3 gravity_;
    float speedCap_;
    float step_;
    float elapsed_ = 0;
};
