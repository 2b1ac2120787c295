/*
 * Steps one flight by hand: LaunchVelocity gives the starting velocity, Advance moves the body,
 * and Deflect or Resume change its course between steps without touching the elapsed time.
 */
#include "game/autoplay/RecoilArc.h"

#include <cassert>

engine::Vec3 RecoilArc::Capped(const engine::Vec3& velocity, float cap) {
    float speed = velocity.Length();
    return speed > cap && speed > engine::kEpsilon ? velocity * (cap / speed) : velocity;
}

engine::Vec3 RecoilArc::LaunchVelocity(const engine::Vec3& current, engine::Vec2 aim, float recoil) {
    return Capped({current.x - recoil * aim.x, current.y - recoil * aim.y, current.z}, recoil);
}

RecoilArc::RecoilArc(const engine::Vec3& position, const engine::Vec3& velocity, const engine::Vec3& gravity,
                     float speedCap, float step)
    : position_(position), velocity_(velocity), gravity_(gravity), speedCap_(speedCap), step_(step) {
    assert(step > 0 && "RecoilArc: the physics step must be positive");
}

// The cap runs in the player's physics-step callback, before the world integrates gravity and
// then the position (semi-implicit Euler).
const engine::Vec3& RecoilArc::Advance() {
    // The cap comes before gravity, so the stored speed may pass it slightly: with 9.81 and a 1/60
    // s step, by up to about 0.16.
    velocity_ = Capped(velocity_, speedCap_) + gravity_ * step_;
    position_ = position_ + velocity_ * step_;
    elapsed_ += step_;
    return position_;
}

void RecoilArc::Deflect(const engine::Vec3& point, const engine::Vec3& normal, float friction) {
    position_ = point;
    float into = engine::Dot(velocity_, normal);
    if (into >= 0) return;
    engine::Vec3 along = velocity_ - normal * into;
    float speed = along.Length();
    float lost = friction * -into;
    // With velocity (3, -4), normal (0, 1) and friction 0.5, into is -4, lost is 2 and (1, 0)
    // remains. The test also keeps a zero speed out of the division.
    velocity_ = speed <= lost ? engine::Vec3::Zero() : along * ((speed - lost) / speed);
}

void RecoilArc::Resume(const engine::Vec3& point, const engine::Vec3& velocity) {
    position_ = point;
    velocity_ = velocity;
}
