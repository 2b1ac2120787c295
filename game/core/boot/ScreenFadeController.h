// A fade-to-black and fade-from-black utility for scene wiring: its own canvas and camera,
// switched on while it fades; the fades run on real time, whatever the time scale.
// The first one registers itself; a later one removes only its component. Both survive scene
// loads.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Canvas;
class UIImage;
}  // namespace engine

class ScreenFadeController : public engine::Component {
public:
    static inline engine::Ref<ScreenFadeController> Instance;

    engine::Ref<engine::UIImage> fadeImg;  // full-screen image whose opacity is animated
    engine::Ref<engine::Canvas> canvas;    // holds fadeImg
    engine::Ref<engine::Camera> cam;       // switched on while fading
    float fadeInDuration = 0.3f;           // real seconds
    float fadeOutDuration = 0.4f;          // real seconds

    void OnCreate() override;

    // From the current (or, with startBlack, opaque black) picture to clear; then the callback,
    // and the canvas and camera go off.
    void FadeIn(bool startBlack, std::function<void()> callback = {});
    // To opaque; then the callback. The screen stays covered until a later FadeIn.
    void FadeOut(std::function<void()> callback = {});

    static void RegisterType();

private:
    void Show(bool on);
    void FadeTo(float alpha, float seconds, std::function<void()> done);
};
