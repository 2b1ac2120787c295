/*
 * Fades the screen by tweening the alpha of one image, with a canvas and a camera that are on only
 * while they are needed. FadeIn and FadeOut both switch these on through Show and hand the
 * animation to FadeTo; FadeIn wraps the caller's callback to switch them off again, while FadeOut
 * passes it on unchanged.
 */
#include "game/core/boot/ScreenFadeController.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"

namespace {
constexpr float kClear = 0;
constexpr float kOpaque = 1;
}  // namespace

void ScreenFadeController::RegisterType() {
    engine::Reflect<ScreenFadeController>("ScreenFadeController")
        .Field("fadeImg", &ScreenFadeController::fadeImg)
        .Required()
        .Field("canvas", &ScreenFadeController::canvas)
        .Required()
        .Field("cam", &ScreenFadeController::cam)
        .Required()
        .Field("fadeInDuration", &ScreenFadeController::fadeInDuration)
        .Field("fadeOutDuration", &ScreenFadeController::fadeOutDuration);
}

void ScreenFadeController::OnCreate() {
    if (Instance && Instance.Get() != this)
        engine::Destroy(this);
    else
        Instance = this;
    engine::KeepAcrossScenes(sceneObject());
}

void ScreenFadeController::FadeIn(bool startBlack, std::function<void()> callback) {
    Show(true);
    // Black is opaque, so the tween starts from alpha 1; without startBlack it starts from
    // whatever alpha the last fade left.
    if (startBlack && fadeImg) fadeImg->color = engine::Color::Black();
    FadeTo(kClear, fadeInDuration, [this, callback = std::move(callback)] {
        if (callback) callback();
        Show(false);
    });
}

void ScreenFadeController::FadeOut(std::function<void()> callback) {
    Show(true);
    FadeTo(kOpaque, fadeOutDuration, std::move(callback));
}

void ScreenFadeController::Show(bool on) {
    if (canvas) canvas->SetEnabled(on);
    // The whole camera object is switched, whereas for the canvas only the component is.
    if (cam) cam->sceneObject()->SetActive(on);
}

void ScreenFadeController::FadeTo(float alpha, float seconds, std::function<void()> done) {
    engine::UIImage* image = fadeImg.Get();
    if (!image) {
        // Without an image there is nothing to animate, but the callback still runs at once, so a
        // caller waiting for it goes on and FadeIn still hides the canvas.
        if (done) done();
        return;
    }
    // A fade still running on this image is dropped first, or two tweens would write the same
    // alpha. SetTarget below is what lets this call find them.
    engine::Tweens::KillTarget(image);
    engine::Tweens::To([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha, seconds)
        .SetTarget(image)
        .SetUpdate(engine::TweenUpdate::Real)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}
