/*
 * Each frame LateUpdate selects one registered virtual camera, has it compute its state, mixes
 * that with the start of a running blend and writes the result to the output camera. Virtual
 * cameras enter and leave the list through Add and Remove, called from their OnEnable and
 * OnDisable. last_ holds what was written most recently; SwitchTo copies it as the start of a new
 * blend, so a switch in the middle of a blend carries on from the view already shown.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr size_t kInitialCapacity = 16;

// Eases a blend in and out: the slope is 0 at both ends, and t = 0.25 gives 0.156.
float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

CameraState Blend(const CameraState& a, const CameraState& b, float w) {
    CameraState s;
    s.position = Lerp(a.position, b.position, w);
    s.rotation = Slerp(a.rotation, b.rotation, w);
    s.lens.fieldOfView = Lerp(a.lens.fieldOfView, b.lens.fieldOfView, w);
    s.lens.nearClipPlane = Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, w);
    s.lens.farClipPlane = Lerp(a.lens.farClipPlane, b.lens.farClipPlane, w);
    return s;
}

}  // namespace

void CameraBrain::Add(VirtualCamera* camera) {
    if (cameras_.capacity() == 0) cameras_.reserve(kInitialCapacity);
    // Renewed even for a camera already in the list, so adding it again moves it ahead of others
    // with the same priority without a second entry.
    camera->activation_ = nextActivation_++;
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void CameraBrain::Remove(VirtualCamera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

void CameraBrain::SetOutputCamera(Camera* camera) {
    output_ = camera;
    outputSet_ = camera != nullptr;
}

Camera* CameraBrain::outputCamera() {
    // A camera set explicitly is returned without the checks below, so being disabled or untagged
    // does not replace it with Camera::main().
    if (outputSet_) return output_.Get();
    Camera* c = output_.Get();
    // Camera::main() walks the scene: only when the cached one stopped being the main camera.
    if (!c || !c->isActiveAndEnabled() || !c->sceneObject()->CompareTag("MainCamera")) output_ = c = Camera::main();
    return c;
}

// Priorities 10, 10 and 5 with activations 3, 5 and 9 select the second camera. The list holds raw
// pointers, so a camera must be removed before it is destroyed.
VirtualCamera* CameraBrain::SelectLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activation_ > best->activation_))
            best = c;
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    VirtualCamera* previous = live_.Get();
    live_ = next;
    blending_ = false;
    if (!next) return;
    next->SnapNextUpdate();
    // A blendInTime of 0 forces a cut even when defaultBlendTime is positive; only a negative
    // value defers to the default.
    float blend = next->blendInTime >= 0 ? next->blendInTime : defaultBlendTime;
    // From no live camera (a camera switched off to be re-placed) the view always cuts.
    if (previous && hasLast_ && blend > 0) {
        blending_ = true;
        blendFrom_ = last_;
        blendDuration_ = blend;
        blendElapsed_ = 0;
    }
}

void CameraBrain::Apply(Camera& camera, const CameraState& state) {
    camera.transform().SetPositionAndRotation(state.position, state.rotation);
    camera.fieldOfView = state.lens.fieldOfView;
    camera.nearClipPlane = state.lens.nearClipPlane;
    camera.farClipPlane = state.lens.farClipPlane;
    last_ = state;
    hasLast_ = true;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* next = SelectLive();
    // A live camera that went away (disabled, destroyed) reads as none here.
    if (next != live_.Get() || (!next && live_)) SwitchTo(next);
    // last_ keeps the old view, but with live_ empty the next SwitchTo finds no previous camera
    // and cuts.
    if (!next) {
        live_ = nullptr;
        return;
    }
    Camera* camera = outputCamera();
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Vec2 screen = Input::screenSize();
    const float aspect = camera ? camera->aspect() : (screen.y > 0 ? screen.x / screen.y : 1.0f);
    // Must run before state() is read, which otherwise still holds the pose of an earlier update.
    next->UpdateState(dt, aspect);
    CameraState state = next->state();
    if (blending_) {
        // Time is added before the weight is computed, so the first frame already moves: 0.1 s
        // into a 0.5 s blend gives t = 0.2 and weight 0.104.
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_)
            blending_ = false;
        else
            state = Blend(blendFrom_, state, SmoothStep(blendElapsed_ / blendDuration_));
    }
    if (camera) Apply(*camera, state);
}

}  // namespace engine
