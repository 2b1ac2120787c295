/*
 * Swaps the level's backdrop for a plain camera colour and back. The three colour methods go
 * through SetFlat, and SetDefault undoes its first step. Both references are used unchecked, hence
 * Required.
 */
#include "game/debug/DebugBackgroundColor.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace Korvel {

void DebugBackgroundColor::RegisterType() {
    using D = DebugBackgroundColor;
    engine::Reflect<D>("DebugBackgroundColor")
        .Base<DebugComponent>()
        .Field("camera", &D::camera)
        .Required()
        .Field("background", &D::background)
        .Required()
        .Method("SetDefault", &D::SetDefault)
        .Method("SetBlue", &D::SetBlue)
        .Method("SetMagenta", &D::SetMagenta)
        .Method("SetGreen", &D::SetGreen);
}

// The camera keeps the last flat colour; only the backdrop object returns.
void DebugBackgroundColor::SetDefault() { background->SetActive(true); }
void DebugBackgroundColor::SetBlue() { SetFlat({0, 0, 1, 1}); }
void DebugBackgroundColor::SetMagenta() { SetFlat({1, 0, 1, 1}); }
void DebugBackgroundColor::SetGreen() { SetFlat({0, 1, 0, 1}); }

void DebugBackgroundColor::SetFlat(const engine::Color& colour) {
    // The backdrop is switched off so that the camera's own colour can show.
    background->SetActive(false);
    camera->backgroundColor = colour;
}

}  // namespace Korvel
