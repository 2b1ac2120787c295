// VirtualCamera: a camera pose and lens that CameraBrain copies to the main camera while this
// virtual camera is live: the enabled, active one of highest priority (on a tie, the one
// enabled last). The pose starts from this object's transform; extensions on the same object
// change it each frame, in this order:
//   CameraFraming — places the camera relative to `follow` (distance, screen position, zones);
//   Confiner2D    — keeps the view inside a 2D shape;
//   CameraNoise   — shakes the final pose (the object's transform stays unshaken).
// A virtual camera that goes live places itself at once (no damping from a stale pose).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// What a virtual camera hands to the main camera.
struct CameraState {
    Vec3 position;
    Quat rotation;
    LensSettings lens;
};

class VirtualCamera : public Component {
public:
    static void RegisterType();
    int priority = 10;
    Ref<SceneObject> follow;  // the framing's target; empty: the camera stays where it is placed
    LensSettings lens;
    // Seconds the brain blends into this camera when it becomes live from another one; below
    // 0 the brain's defaultBlendTime applies (a cut by default).
    float blendInTime = -1;

    // The pose and lens of the last update.
    const CameraState& state() const { return state_; }
    bool isLive() const;
    // Computes this frame's state; the brain calls it for the live camera only (a blend starts
    // from the view last shown). deltaTime drives damping and noise; aspect is the output camera's.
    void UpdateState(float deltaTime, float aspect);
    // The next update places the camera exactly, ignoring damping.
    void SnapNextUpdate() { snap_ = true; }
    uint64_t activationOrder() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    CameraState state_;
    uint64_t activation_ = 0;
    bool snap_ = true;
};

}  // namespace engine
