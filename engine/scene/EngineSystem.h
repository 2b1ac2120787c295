// A module that takes part in the frame (physics, tweens, animators, rendering...). The frame
// loop calls each phase on every system in ascending order(); see DESIGN.md "The frame".
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }

    virtual void BeginFrame() {}          // 1: platform events, input
    virtual void FixedStep(float) {}      // 4: after OnPhysicsStep and fixed-step routines
    virtual void Animate() {}             // 7: tweens, animators, particles, video
    virtual void LateUpdate() {}          // 8: after OnLateUpdate (virtual camera -> camera)
    virtual void Render() {}              // 9: windowed only
    virtual void EndFrame() {}            // 11: after destruction and scene loads (flushes)
    virtual void SceneUnloaded() {}       // after the old scene's objects were destroyed
};

}  // namespace engine
