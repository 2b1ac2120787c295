// PlayerController: the three slow motions (after a kill, around a shot at an enemy in line,
// around a jump) and the camera zooms that go with them.
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Settings.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"

namespace {
constexpr std::string_view kSlowMoId = "SlowMo";
constexpr std::string_view kCameraZoomId = "CameraZoom";
constexpr float kKillTimeScale = 0.1f;
constexpr float kShotTimeScale = 0.01f;
constexpr float kShotRampSeconds = 0.2f;
constexpr float kZoomSeconds = 0.2f;
}  // namespace

// Scales the physics step with time so the number of steps per real second stays the same: a step
// of 0.02 at scale 0.1 becomes 0.002. It multiplies the step saved at creation, not the current
// one, so repeated calls do not compound and 1 restores it.
void PlayerController::SetTimeScale(float x) {
    engine::Time::SetTimeScale(x);
    engine::Time::SetFixedDeltaTime(fixedDeltaTime * x);
}

bool PlayerController::IsSlowMotionRunning() const {
    return slowMotionRoutine.IsValid() && engine::Engine::Get().routines().IsRunning(slowMotionRoutine);
}

void PlayerController::StartCameraZoom(float distance, float seconds) {
    CameraBehaviour* camera = CameraBehaviour::InstanceOrNull();
    if (!camera) return;
    // The getter supplies the starting distance, so a new zoom continues from wherever the camera
    // is. The id lets the next slow motion stop this one.
    engine::Tweens::To([camera] { return camera->DistanceFromPlayer(); },
                       [camera](float d) { camera->SetDistanceFromPlayer(d); }, distance, seconds)
        .SetTarget(camera)
        .SetId(kCameraZoomId);
}

// The distance the level is played at: the camera's own for the level's mode (a challenge is
// framed wider), else the one found at creation.
float PlayerController::LevelCameraDistance() const {
    CameraBehaviour* camera = CameraBehaviour::InstanceOrNull();
    return camera && camera->initialTransposerDist > 0 ? camera->initialTransposerDist : startingDistanceFromCamera;
}

void PlayerController::OnPlayerDiedEvent() { TriggerCameraInSlowMo(settings->PlayerPostMortemSlowMotionDuration); }

void PlayerController::OnEnemyDiedEvent() { TriggerCameraInSlowMo(settings->EnemyPostMortemSlowMotionDuration); }

void PlayerController::TriggerCameraInSlowMo(float duration) {
    // A shot's slow motion wins over a death's: its routine is still writing the time scale and
    // will restore it itself.
    if (IsSlowMotionRunning()) return;
    engine::Tweens::Kill(kSlowMoId);
    engine::Tweens::Kill(kCameraZoomId);
    // Time drops to a tenth at once and the tween then climbs back to 1. Earlier tweens are killed
    // first so that they cannot write the scale too.
    engine::Time::SetTimeScale(kKillTimeScale);
    engine::Tweens::To([] { return engine::Time::timeScale(); }, [this](float x) { SetTimeScale(x); }, 1.0f, duration)
        .SetTarget(this)
        .SetId(kSlowMoId);
    StartCameraZoom(LevelCameraDistance(), kZoomSeconds);
}

engine::Routine PlayerController::SlowMotionRoutine() {
    engine::Tweens::Kill(kSlowMoId);
    engine::Tweens::Kill(kCameraZoomId);
    auto setter = [this](float x) { SetTimeScale(x); };
    auto getter = [] { return engine::Time::timeScale(); };
    engine::Tweens::To(getter, setter, kShotTimeScale, kShotRampSeconds).SetTarget(this).SetId(kSlowMoId);
    // No zoom distance set keeps the level's framing rather than pulling the camera onto the body.
    float zoom = settings->MaxCameraDistanceFromPlayer;
    StartCameraZoom(zoom > 0 ? zoom : LevelCameraDistance(), kZoomSeconds);
    co_await engine::WaitRealSeconds(settings->SlowMotionDuration);
    engine::Tweens::To(getter, setter, 1.0f, kShotRampSeconds).SetTarget(this).SetId(kSlowMoId);
    StartCameraZoom(LevelCameraDistance(), kZoomSeconds);
    slowMotionRoutine = {};
}

// Half the duration goes down to a full stop and half back up, so 0.4 means 0.2 each way. The
// sequence runs on real time, since scaled time would stand still at 0 and never reach the second
// half.
void PlayerController::TriggerCameraSlowMotionInOut(float duration) {
    auto setter = [this](float x) { SetTimeScale(x); };
    auto getter = [] { return engine::Time::timeScale(); };
    engine::Tweens::Sequence()
        .Append(engine::Tweens::To(getter, setter, 0.0f, duration / 2).SetTarget(this))
        .Append(engine::Tweens::To(getter, setter, 1.0f, duration / 2).SetTarget(this))
        .SetTarget(this)
        .SetUpdate(engine::TweenUpdate::Real);
}
