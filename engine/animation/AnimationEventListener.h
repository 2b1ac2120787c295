// A component on an animator's object that hears every animation event of that animator, by
// name, whether or not a method is registered for it (sound cues, debug tools).
#pragma once

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
