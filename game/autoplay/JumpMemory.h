// JumpMemory: the bot's jumps of one level that failed, so that it does not make them again
// from the same place. A jump fails when the body, standing again with no other shot fired on
// the way, went nowhere or came down far from the landing the planner gave (the arcs did not
// see what stopped it: a collider they start inside, a level's bound where the finger has no
// room). The failures of a lost attempt hold for its retry, and so does its opening jump: the
// game plays out the same way after the same opening.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class JumpMemory {
public:
    static constexpr float kSamePlace = 0.3f;      // a jump that moved the body less went nowhere
    static constexpr float kMissedLanding = 1.5f;  // a planned jump that came down farther off failed
    static constexpr float kRadius = 0.6f;         // a failed jump is not made again from this near
    static constexpr float kAimCos = 0.9962f;      // nor along an aim within 5 degrees of it
    static constexpr size_t kCapacity = 64;        // the oldest failure is forgotten past this many

    JumpMemory() { failed_.reserve(kCapacity); }

    // A new attempt at a level; `retry`: the same level again after a loss.
    void NewAttempt(bool retry);
    // A jump from `feet` along `aim`, meant to come down at `landing` (nullopt: anywhere but
    // here), fired as the attempt's shot number `shots`.
    void Made(const engine::Vec3& feet, engine::Vec2 aim, std::optional<engine::Vec3> landing, int shots);
    // Judges the last jump, the body now at `feet` after `shots` shots in all.
    void Judge(const engine::Vec3& feet, bool standing, int shots);
    // A jump along `aim` from `feet` has failed before.
    bool Failed(const engine::Vec3& feet, engine::Vec2 aim) const;
    // Every aim failed from there: the level has changed since (enemies moved, things fell).
    void ForgetAt(const engine::Vec3& feet);
    size_t failures() const { return failed_.size(); }

private:
    struct Jump {
        engine::Vec3 from;
        engine::Vec2 aim;  // unit
    };
    void Remember(const Jump& jump);

    std::vector<Jump> failed_;
    bool open_ = false;  // the last jump is not judged yet
    Jump last_;
    std::optional<engine::Vec3> landing_;
    int shotsAfter_ = 0;
    std::optional<Jump> opening_;  // the attempt's first jump
};
