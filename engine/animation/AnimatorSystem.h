// AnimatorSystem: advances every enabled animator once per frame in Animate() (step 7), each
// on the clock its update mode names. Animators join when enabled and leave when disabled;
// either may happen during the walk (an animation event that deactivates a screen).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    // After tweens (which may drive values an animation reads), before particles and video.
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }

    void Animate() override;
    void SceneUnloaded() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t count() const;

private:
    void Compact();

    std::vector<Animator*> animators_;
    bool dirty_ = false;
};

}  // namespace engine
