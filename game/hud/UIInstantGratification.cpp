/*
 * Runs a banner's whole life in one coroutine: wait, rise, fade, destroy its own object. Show
 * starts it, and isFading marks the switch from rising alone to fading, which may overlap the end
 * of the rise. Alpha goes to the group when there is one, otherwise to the text's colour.
 */
#include "game/hud/UIInstantGratification.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

void UIInstantGratification::RegisterType() {
    using C = UIInstantGratification;
    engine::Reflect<C>("UIInstantGratification")
        .Field("tmpText", &C::tmpText)
        .Required()
        .Field("group", &C::group)
        .Field("startDelay", &C::startDelay)
        .Field("moveUpDuration", &C::moveUpDuration)
        .Field("fadeDuration", &C::fadeDuration)
        .Field("screenHeightPercentageToMove", &C::screenHeightPercentageToMove)
        .Field("moveElapsedPercentageToFade", &C::moveElapsedPercentageToFade);
}

void UIInstantGratification::Show() {
    // A second Show replaces the running animation, so two routines never move and fade the same
    // banner.
    StopRoutine(routine_);
    isFading = false;
    routine_ = StartRoutine(Animate());
}

void UIInstantGratification::SetAlpha(float alpha) {
    if (group)
        group->alpha = alpha;
    else if (tmpText)
        tmpText->color.a = alpha;
}

engine::Routine UIInstantGratification::Animate() {
    co_await engine::WaitRealSeconds(startDelay);
    auto* rect = Get<engine::UIRect>();
    float scale = rect && rect->canvasScale() > 0 ? rect->canvasScale() : 1;
    // The rise is a share of the screen in pixels, moved in the canvas's units.
    auto* canvas = GetInParent<engine::Canvas>();
    float screenHeight = canvas ? canvas->screenSize().y : 0;
    // With a share of 0.1, a screen 1920 pixels high and a canvas scale of 2, the banner rises 96
    // units.
    float rise = screenHeightPercentageToMove * screenHeight / scale;
    // The fade scales down from the alpha the banner was authored with, so a half-transparent one
    // does not jump to full first.
    float startAlpha = group ? group->alpha : (tmpText ? tmpText->color.a : 1);
    float moved = 0, elapsed = 0, fadeElapsed = 0;
    while (true) {
        co_await engine::NextFrame();
        float dt = engine::Time::unscaledDeltaTime();
        if (elapsed < moveUpDuration) {
            elapsed = std::min(moveUpDuration, elapsed + dt);
            float fraction = moveUpDuration > 0 ? elapsed / moveUpDuration : 1;
            // Relative steps, so another move of the same element adds to this one.
            float target = rise * engine::Ease::InOutSine(fraction);
            if (rect) rect->anchoredPosition.y += target - moved;
            moved = target;
            // Compared with the linear time fraction, not the eased one. With the defaults the
            // fade is due 0.4 s into the rise, begins on the next frame and lasts 0.25 s, so it
            // outlives the 0.5 s rise.
            if (!isFading && fraction >= moveElapsedPercentageToFade) {
                isFading = true;
                continue;
            }
        }
        if (!isFading) continue;
        fadeElapsed += dt;
        float left = fadeDuration > 0 ? 1 - fadeElapsed / fadeDuration : 0;
        // The last frame usually overshoots fadeDuration, which makes left negative; the clamp
        // keeps alpha at 0 or above.
        SetAlpha(startAlpha * std::max(0.0f, left));
        if (left <= 0) {
            engine::Destroy(sceneObject());
            co_return;
        }
    }
}
