/*
 * Keeps a bounded list of failed jumps: Made opens a jump, the next Judge settles it by where the
 * body stands, and Failed matches later aims against the list.
 */
#include "game/autoplay/JumpMemory.h"

#include <algorithm>

void JumpMemory::NewAttempt(bool retry) {
    if (!retry)
        failed_.clear();
    else if (opening_)
        Remember(*opening_);
    // Cleared only after the retry branch above has read it.
    opening_.reset();
    open_ = false;
}

void JumpMemory::Made(const engine::Vec3& feet, engine::Vec2 aim, std::optional<engine::Vec3> landing, int shots) {
    last_ = {feet, aim.Normalized()};
    landing_ = landing;
    shotsAfter_ = shots;
    open_ = true;
    if (!opening_) opening_ = last_;
}

// Another shot on the way steered the body: the jump is not judged.
void JumpMemory::Judge(const engine::Vec3& feet, bool standing, int shots) {
    if (!open_) return;
    // Closed before the checks, so a jump skipped by them is not judged later either.
    open_ = false;
    if (!standing || shots != shotsAfter_) return;
    bool failed = landing_ ? engine::Distance(feet, *landing_) > kMissedLanding
                           : engine::Distance(feet, last_.from) < kSamePlace;
    if (failed) Remember(last_);
}

bool JumpMemory::Failed(const engine::Vec3& feet, engine::Vec2 aim) const {
    engine::Vec2 unit = aim.Normalized();
    return std::any_of(failed_.begin(), failed_.end(), [&](const Jump& f) {
        // Both aims are unit vectors, so the dot is the cosine between them: 4 degrees apart
        // (0.9976) matches, 6 (0.9945) does not.
        return engine::Distance(f.from, feet) < kRadius && engine::Dot(f.aim, unit) > kAimCos;
    });
}

void JumpMemory::ForgetAt(const engine::Vec3& feet) {
    failed_.erase(std::remove_if(failed_.begin(), failed_.end(),
                                 [&](const Jump& f) { return engine::Distance(f.from, feet) < kRadius; }),
                  failed_.end());
}

void JumpMemory::Remember(const Jump& jump) {
    // Failures are appended, so the front is the oldest.
    if (failed_.size() >= kCapacity) failed_.erase(failed_.begin());
    failed_.push_back(jump);
}
