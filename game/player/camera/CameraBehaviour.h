// CameraBehaviour: configures the game's virtual camera: fits the confining rectangle after
// each level load, sets the follow distance per level kind, zooms for slow motion, shakes on
// shots, shifts the framing for the tutorial and zooms in at the end of a won level, fading
// whatever stands between the camera and the hero until the zoom is reset.
#pragma once
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/Singleton.h"
#include "game/player/camera/OccluderFader.h"

namespace engine {
class Camera;
class CameraFraming;
class CameraNoise;
class PolygonShape2D;
class VirtualCamera;
}  // namespace engine
class SharedBool;
class Settings;

class CameraBehaviour : public Singleton<CameraBehaviour> {
public:
    float shakeTime = 0.3f;  // game seconds a shake lasts
    float amplitudeGain = 1;
    float frequencyGain = 1;
    SharedBool* challengeMode = nullptr;
    Settings* settings = nullptr;                       // the game's tuning (required)
    engine::Ref<engine::VirtualCamera> _virtualCamera;  // filled at creation
    engine::Ref<engine::CameraNoise> _perlin;           // filled at creation
    engine::Ref<engine::CameraFraming> _transposer;     // filled at creation
    float _timer = 0;
    bool _startedShake = false;
    engine::Ref<engine::Camera> _mainCamera;                     // filled at creation
    float borderConfineOffset = 2.5f;                            // inset from the level's sides and bottom
    engine::Ref<engine::PolygonShape2D> cameraConfinesCollider;  // fitted to each level (required)
    float initialTransposerDist = 0;
    float initialSoftzoneWidth = 0;

    static void RegisterType();

    float DistanceFromPlayer() const;
    void SetDistanceFromPlayer(float distance);
    void Center();
    void GameStartRequestedHandler();
    void Shake();
    void SetTutorialOffset(float horizontalOffset);
    void SetupConfinerCollider();
    void TriggerEndingZoom();
    void TriggerZoomReset();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    // What the ending zoom has faded so far (tests and the render checks read it).
    const OccluderFader& occluders() const { return occluders_; }

private:
    engine::Routine CenterRoutine();
    void SetConfinerEnabled(bool on);
    engine::Routine FrameHeroRoutine();
    OccluderFader occluders_;
    std::vector<engine::Vec3> heroPoints_;
    bool framingHero_ = false;
};
