/*
 * Works out a control's state from its switches and pointer flags, and fades the target graphic's
 * tint towards that state's colour. state() is computed on each call, while shownState_ holds the
 * one last shown, so UpdateTransition starts a new fade when the two differ.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The order of the tests is the priority: disabled beats pressed, and a press whose pointer has
// slid off shows as highlighted or normal.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_ && pointerInside_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnCreate() { RequireUIRect(*this); }

void Selectable::OnEnable() {
    if (UIRect* r = UIRect::Of(*sceneObject())) r->selectable_ = this;
    snapColor_ = true;
}

void Selectable::OnDisable() {
    if (UIRect* r = UIRect::Of(*sceneObject()); r && r->selectable_ == this) r->selectable_ = nullptr;
    // Cleared so that a control disabled in mid-press does not come back pressed.
    pressed_ = pointerInside_ = hovered_ = false;
    if (UISystem* ui = UISystem::Instance()) ui->Forget(this);
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    UIRect* r = UIRect::Of(*sceneObject());
    return r ? r->graphic() : nullptr;
}

const Color& Selectable::StateColor(State s) const {
    switch (s) {
        case State::Highlighted:
            return colors.highlighted;
        case State::Pressed:
            return colors.pressed;
        case State::Disabled:
            return colors.disabled;
        default:
            return colors.normal;
    }
}

void Selectable::UpdateTransition(float realDelta) {
    Graphic* g = Target();
    if (!g) return;
    State s = state();
    if (s != shownState_) {
        shownState_ = s;
        // Starting from the tint as it is now keeps a change in mid-fade from jumping.
        fadeFrom_ = g->tint_;
        fadeTime_ = 0;
    }
    const Color& target = StateColor(s);
    // Handling a zero duration here also keeps it out of the division below.
    if (snapColor_ || colors.fadeDuration <= 0) {
        g->tint_ = target;
        snapColor_ = false;
        // Marks the fade as finished, so the next pass stays on the target instead of blending
        // from fadeFrom_.
        fadeTime_ = colors.fadeDuration;
        return;
    }
    fadeTime_ += realDelta;
    // With the default 0.1 s, 0.05 s into a fade from 1 to 0.78 gives 0.89.
    g->tint_ = Lerp(fadeFrom_, target, Clamp01(fadeTime_ / colors.fadeDuration));
}

void Selectable::RegisterType() {
    Reflect<ColorBlock>("ColorBlock")
        .Field("normal", &ColorBlock::normal)
        .Field("highlighted", &ColorBlock::highlighted)
        .Field("pressed", &ColorBlock::pressed)
        .Field("disabled", &ColorBlock::disabled)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    Reflect<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
}

}  // namespace engine
