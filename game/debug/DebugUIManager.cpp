/*
 * Runs a debug panel that slides up from below the canvas and fades in. OnStart either removes the
 * object or parks the panel in its hidden place, and OnUpdate polls a key and a corner press, both
 * of which end in ToggleShow. isVisible holds the wanted state, not the progress of the animation.
 * Show and Hide only start the slide, so callers should use ToggleShow or SetShow to keep the flag
 * and the panel in step.
 */
#include "game/debug/DebugUIManager.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/debug/DevelopmentBuild.h"

namespace Korvel {

void DebugUIManager::RegisterType() {
    using D = DebugUIManager;
    engine::Reflect<D>("DebugUIManager")
        .Field("debugPanel", &D::debugPanel)
        .Required()
        .Field("group", &D::group)
        .Field("isVisible", &D::isVisible)
        .Field("offset", &D::offset)
        .Method("ToggleShow", &D::ToggleShow)
        .Method("SetShow", &D::SetShow);
}

void DebugUIManager::OnStart() {
    if (!IsDevelopmentBuild()) {
        engine::Destroy(sceneObject());
        return;
    }
    const engine::Canvas* canvas = sceneObject()->Get<engine::Canvas>();
    float h = canvas ? canvas->referenceResolution.y : engine::Canvas::kReferenceResolution.y;
    // Works out to -kHiddenFraction * h: for a height of 1000 it is -(1000 - 70) = -930, so the
    // panel stays 70 units above its fully lowered place.
    offset = -(h - (1 - kHiddenFraction) * h);
    debugPanel->anchoredPosition = {0, offset};
    if (!group) group = sceneObject()->Get<engine::UIGroup>();
    if (group) {
        group->alpha = 0;
        // Hidden, its top edge still lies over the screen's bottom: it must not take presses.
        group->blocksTouches = false;
    }
    isVisible = false;
}

void DebugUIManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::DebugToggle) || CornerHoldCompleted()) ToggleShow();
}

bool DebugUIManager::CornerHoldCompleted() {
    engine::Vec2 screen = engine::Input::screenSize();
    engine::Vec2 p = engine::Input::mousePosition();
    float side = kCornerFraction * screen.x;
    bool inCorner = p.x >= screen.x - side && p.y >= screen.y - side;
    // Letting go or leaving the corner resets the hold, so coming back within the same press does
    // not resume it.
    if (!engine::Input::GetMouseButton(0) || !inCorner) {
        holdStart_ = -1;
        holdFired_ = false;
        return false;
    }
    double now = engine::Time::unscaledTimeAsDouble();
    if (engine::Input::GetMouseButtonDown(0)) holdStart_ = now;
    // holdStart_ is set only by a press that begins in the corner; one dragged in from outside
    // keeps -1 and never counts.
    if (holdStart_ < 0 || holdFired_ || now - holdStart_ < kHoldSeconds) return false;
    holdFired_ = true;  // one toggle per hold
    return true;
}

void DebugUIManager::ToggleShow() {
    bool wasVisible = isVisible;
    isVisible = !isVisible;
    if (wasVisible)
        Hide();
    else
        Show();
}

void DebugUIManager::SetShow(bool visible) {
    if (isVisible != visible) ToggleShow();
}

void DebugUIManager::Show() { Slide(1, 0); }
void DebugUIManager::Hide() { Slide(0, offset); }

// Real time: the panel moves at the same pace in slow motion and on the paused game.
void DebugUIManager::Slide(float alpha, float y) {
    // A slide still running would write the same values as the new one. The new tweens read the
    // current alpha and y, so a reversal halfway continues from where the panel is.
    fade_.Kill();
    slide_.Kill();
    if (group) {
        // Set at once rather than when the fade ends, so a closing panel stops taking presses
        // immediately.
        group->blocksTouches = alpha > 0;
        engine::UIGroup* g = group.Get();
        fade_ = engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, kSlideSeconds)
                    .SetTarget(g)
                    .SetUpdate(engine::TweenUpdate::Real);
    }
    engine::UIRect* panel = debugPanel.Get();
    slide_ = engine::Tweens::To([panel] { return panel->anchoredPosition.y; },
                                [panel](float v) { panel->anchoredPosition.y = v; }, y, kSlideSeconds)
                 .SetTarget(panel)
                 .SetUpdate(engine::TweenUpdate::Real);
}

}  // namespace Korvel
