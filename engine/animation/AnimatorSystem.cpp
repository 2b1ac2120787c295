/*
 * Steps the registered animators once per Animate() call, in the order they joined. Remove() only
 * blanks slots; Compact() closes the gaps after the walk or on scene unload.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr size_t kInitialCapacity = 256;
}

void AnimatorSystem::Animate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Animators added during the walk are advanced this frame; removed ones are nulled.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Indexed afresh each pass because Add() may reallocate the vector during Advance().
        Animator* a = animators_[i];
        if (!a) continue;
        a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
    }
    Compact();
}

void AnimatorSystem::SceneUnloaded() { Compact(); }

void AnimatorSystem::Add(Animator* animator) {
    if (animators_.capacity() == 0) animators_.reserve(kInitialCapacity);
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    for (Animator*& a : animators_)
        if (a == animator) {
            // Erasing here would shift entries under the walk's index: if entry 1 removed itself,
            // entry 2 would slide into its place and be skipped.
            a = nullptr;
            dirty_ = true;
        }
}

size_t AnimatorSystem::count() const {
    // Blanked slots may still await Compact(), so size() could overcount.
    return size_t(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Compact() {
    if (!dirty_) return;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    dirty_ = false;
}

}  // namespace engine
