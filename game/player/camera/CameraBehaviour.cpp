/*
 * Steers the virtual camera through the components fetched in OnCreate. A level load starts a
 * routine that refits the confining rectangle while the virtual camera is off. OnEnable notes the
 * follow distance and soft zone width, and the game start notes its own distance, so that
 * TriggerZoomReset can undo TriggerEndingZoom. The ending zoom also starts a routine that hands
 * the hero's sight points to the occluder fader at each frame's end for as long as framingHero_
 * stays set. Shake only raises the noise gains; OnUpdate times them and sets them to zero.
 */
#include "game/player/camera/CameraBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/level_objects/LimitController.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kConfineTop = 30.0f;
constexpr int kCenterWaitFrames = 3;
constexpr float kEndingDistance = 10.0f;
constexpr float kEndingSoftZone = 0.01f;
constexpr float kEndingSeconds = 0.5f;
constexpr float kHeroSightSpread = 0.6f;  // from the capsule's centre up to the head, down to the hips
}  // namespace

void CameraBehaviour::RegisterType() {
    engine::Reflect<CameraBehaviour>("CameraBehaviour")
        .Field("shakeTime", &CameraBehaviour::shakeTime)
        .Field("amplitudeGain", &CameraBehaviour::amplitudeGain)
        .Field("frequencyGain", &CameraBehaviour::frequencyGain)
        .Field("challengeMode", &CameraBehaviour::challengeMode)
        .Field("settings", &CameraBehaviour::settings)
        .Required()
        .Field("borderConfineOffset", &CameraBehaviour::borderConfineOffset)
        .Field("cameraConfinesCollider", &CameraBehaviour::cameraConfinesCollider)
        .Required()
        .Method("GameStartRequestedHandler", &CameraBehaviour::GameStartRequestedHandler)
        .Method("SetTutorialOffset", &CameraBehaviour::SetTutorialOffset)
        .Method("TriggerEndingZoom", &CameraBehaviour::TriggerEndingZoom)
        .Method("TriggerZoomReset", &CameraBehaviour::TriggerZoomReset);
}

void CameraBehaviour::OnCreate() {
    _virtualCamera = Get<engine::VirtualCamera>();
    _perlin = Get<engine::CameraNoise>();
    _transposer = Get<engine::CameraFraming>();
    _mainCamera = engine::Camera::main();
}

void CameraBehaviour::OnEnable() {
    Korvel::LevelManagement::LevelLoadManager::OnLevelLoaded.Add(this, &CameraBehaviour::Center);
    initialTransposerDist = DistanceFromPlayer();
    initialSoftzoneWidth = _transposer ? _transposer->softZoneWidth : 0;
}

void CameraBehaviour::OnDisable() {
    Korvel::LevelManagement::LevelLoadManager::OnLevelLoaded.Remove(this, &CameraBehaviour::Center);
}

float CameraBehaviour::DistanceFromPlayer() const { return _transposer ? _transposer->cameraDistance : 0; }

void CameraBehaviour::SetDistanceFromPlayer(float distance) {
    if (_transposer) _transposer->cameraDistance = distance;
}

void CameraBehaviour::Center() { StartRoutine(CenterRoutine()); }

engine::Routine CameraBehaviour::CenterRoutine() {
    if (_virtualCamera) _virtualCamera->SetEnabled(false);
    // Three frame ends pass before the limits and the ground are looked up, so the search does not
    // run inside the load event itself. The virtual camera comes back on even when no limits were
    // found.
    for (int i = 0; i < kCenterWaitFrames; ++i) co_await engine::EndOfFrame();
    SetupConfinerCollider();
    if (_virtualCamera) _virtualCamera->SetEnabled(true);
}

void CameraBehaviour::SetupConfinerCollider() {
    std::vector<LimitController*> limits = engine::FindAll<LimitController>();
    if (limits.empty()) return;
    // The extremes start reversed so that the first limit sets both. lowest() is needed because
    // min() of a float is a tiny positive number, which would be wrong for a level lying wholly at
    // negative x.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    for (LimitController* l : limits) {
        float x = l->transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // The underside of the first ground object that has a box collider counts; without one the
    // floor stays at 0.
    float groundY = 0;
    for (engine::SceneObject* g : engine::FindAllWithTag("Ground"))
        if (auto* box = g->Get<engine::BoxCollider>()) {
            groundY = box->bounds().min().y;
            break;
        }
    // The sides and bottom move inwards by the offset, the top does not: limits at x -10 and 30
    // with a ground underside at -4 and an offset of 2.5 give x from -7.5 to 27.5 and y from -1.5
    // to 30.
    float o = borderConfineOffset;
    cameraConfinesCollider->SetPath(
        0, {{minX + o, kConfineTop}, {maxX - o, kConfineTop}, {maxX - o, groundY + o}, {minX + o, groundY + o}});
    if (auto* confiner = Get<engine::Confiner2D>()) {
        // The collider stays the same object from level to level and only its points change, so
        // the confiner has to drop the path it cached.
        confiner->InvalidatePathCache();
        confiner->boundingShape2D = cameraConfinesCollider;
    }
}

void CameraBehaviour::GameStartRequestedHandler() {
    // An unset challengeMode counts as normal mode.
    bool challenge = challengeMode && challengeMode->Value();
    float d = challenge ? settings->CameraDistanceChallengeMode : settings->CameraDistanceNormalMode;
    SetDistanceFromPlayer(d);
    // The zoom reset must return to this level kind's distance, not to the one read in OnEnable.
    initialTransposerDist = d;
}

void CameraBehaviour::Shake() {
    GameManager* game = GameManager::InstanceOrNull();
    Settings* s = game ? game->settings : nullptr;
    if (!s || !s->CameraShake || !_perlin) return;
    _perlin->amplitudeGain = amplitudeGain;
    _perlin->frequencyGain = frequencyGain;
    _startedShake = true;
}

void CameraBehaviour::OnUpdate() {
    if (!_startedShake) return;
    // This is scaled time, so slow motion stretches a shake. The timer goes back to zero at the
    // end to give the next shake its full length.
    _timer += engine::Time::deltaTime();
    if (_timer < shakeTime) return;
    if (_perlin) {
        _perlin->amplitudeGain = 0;
        _perlin->frequencyGain = 0;
    }
    _startedShake = false;
    _timer = 0;
}

void CameraBehaviour::SetTutorialOffset(float horizontalOffset) {
    if (_transposer) _transposer->screenX = horizontalOffset;
}

void CameraBehaviour::SetConfinerEnabled(bool on) {
    if (auto* confiner = Get<engine::Confiner2D>()) confiner->SetEnabled(on);
}

void CameraBehaviour::TriggerEndingZoom() {
    if (_transposer) {
        // The tween callbacks hold their own Ref instead of this component and test it on each
        // call, so they do nothing once the framing component is gone.
        engine::Ref<engine::CameraFraming> framing = _transposer;
        engine::Tweens::To([framing] { return framing ? framing->cameraDistance : 0.0f; },
                           [framing](float d) {
                               if (framing) framing->cameraDistance = d;
                           },
                           kEndingDistance, kEndingSeconds)
            .SetTarget(framing.Get())
            .SetUpdate(engine::TweenUpdate::Fixed);
        engine::Tweens::To([framing] { return framing ? framing->softZoneWidth : 0.0f; },
                           [framing](float w) {
                               if (framing) framing->softZoneWidth = w;
                           },
                           kEndingSoftZone, kEndingSeconds)
            .SetTarget(framing.Get())
            .SetUpdate(engine::TweenUpdate::Fixed);
    }
    // The rectangle must not hold the camera back while it closes in; TriggerZoomReset turns the
    // confiner on again.
    SetConfinerEnabled(false);
    // A repeated call must not start a second routine: two of them would update the fader twice a
    // frame and fade at double speed.
    if (!framingHero_) {
        framingHero_ = true;
        StartRoutine(FrameHeroRoutine());
    }
}

// At the end of each frame, once the ragdolls have posed the bodies they show.
engine::Routine CameraBehaviour::FrameHeroRoutine() {
    while (framingHero_) {
        co_await engine::EndOfFrame();
        // The flag may have been cleared during the wait. Without this second test the fader would
        // run after Restore and fade the scenery again.
        if (!framingHero_) co_return;
        if (!_mainCamera) _mainCamera = engine::Camera::main();
        PlayerController* player = PlayerController::Instance.Get();
        if (!player || !_mainCamera) continue;
        // Head, chest and hips of the standing hero.
        engine::Vec3 centre = player->WorldCapsuleCenter();
        // With the capsule's centre at height 1 the three points lie at 1.6, 1 and 0.4.
        engine::Vec3 up{0, kHeroSightSpread, 0};
        heroPoints_ = {centre + up, centre, centre - up};
        // Unscaled time keeps the fade at its normal pace in slow motion.
        occluders_.Update(_mainCamera->transform().position(), heroPoints_, player->sceneObject(),
                          engine::Time::unscaledDeltaTime());
    }
}

void CameraBehaviour::TriggerZoomReset() {
    // Clearing the flag before Restore makes the waiting routine leave at its next frame end.
    framingHero_ = false;
    occluders_.Restore();
    SetDistanceFromPlayer(initialTransposerDist);
    if (_transposer) _transposer->softZoneWidth = initialSoftzoneWidth;
    SetConfinerEnabled(true);
}
