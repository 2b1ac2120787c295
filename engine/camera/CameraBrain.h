// CameraBrain: in LateUpdate() (step 8, after every OnLateUpdate) picks the live virtual camera
// (enabled and active, highest priority, the one enabled last on a tie), updates it and copies
// its pose and lens to the output camera (Camera::main() unless set). When the live camera
// changes the view cuts, or blends over the incoming camera's blendInTime (else
// defaultBlendTime). With no live virtual camera the output camera keeps its pose; the next
// one to go live cuts in, placed afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Camera;

class CameraBrain final : public EngineSystem {
public:
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }

    float defaultBlendTime = 0;  // seconds; 0 cuts
    // False: damping, noise and blends run on game time (slow motion slows the camera too).
    bool ignoreTimeScale = false;

    void LateUpdate() override;

    VirtualCamera* liveCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }
    // The camera driven; nullptr returns to Camera::main().
    void SetOutputCamera(Camera* camera);
    Camera* outputCamera();

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);

private:
    VirtualCamera* SelectLive() const;
    void SwitchTo(VirtualCamera* next);
    void Apply(Camera& camera, const CameraState& state);

    std::vector<VirtualCamera*> cameras_;
    Ref<VirtualCamera> live_;
    Ref<Camera> output_;
    bool outputSet_ = false;
    uint64_t nextActivation_ = 1;
    CameraState last_;  // what was written to the output camera last
    bool hasLast_ = false;
    CameraState blendFrom_;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    bool blending_ = false;
};

}  // namespace engine
