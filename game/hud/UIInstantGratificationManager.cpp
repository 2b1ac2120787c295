/*
 * Turns good-shot requests into banners placed over the spot in the world where they happened.
 * ShowGratification shows a banner at once if the last one is old enough, otherwise it queues a
 * ShowLater coroutine; both paths end in ShowNow, which picks the template, places the copy and
 * starts it. lastGratificationTime and scheduledCount together hold the spacing between banners.
 */
#include "game/hud/UIInstantGratificationManager.h"

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/hud/UIInstantGratification.h"

void UIInstantGratificationManager::RegisterType() {
    using C = UIInstantGratificationManager;
    engine::Reflect<C>("UIInstantGratificationManager")
        .Field("MinIntervalBetweenGratifications", &C::MinIntervalBetweenGratifications)
        .Field("instantGratificationTextData", &C::instantGratificationTextData);
}

void UIInstantGratificationManager::OnCreate() { cam = engine::Camera::main(); }

void UIInstantGratificationManager::ShowGratification(Kind gratification, const engine::Vec3& worldPos) {
    // Raised before the spacing check, so listeners hear of a shot at once even when its banner
    // has to wait.
    Shown.Raise(gratification, worldPos);
    float since = engine::Time::unscaledTime() - lastGratificationTime;
    if (since >= MinIntervalBetweenGratifications) {
        ShowNow(gratification, worldPos);
        return;
    }
    // The rest of the current interval, plus a full interval for each banner already waiting. With
    // an interval of 0.5 and 0.2 s since the last banner, the first request waits 0.3 s and a
    // second one in the same frame 0.8 s.
    float delay = (MinIntervalBetweenGratifications - since) + MinIntervalBetweenGratifications * float(scheduledCount);
    ++scheduledCount;
    StartRoutine(ShowLater(gratification, worldPos, delay));
}

// Takes worldPos by value because the coroutine outlives the caller's reference.
engine::Routine UIInstantGratificationManager::ShowLater(Kind gratification, engine::Vec3 worldPos, float delay) {
    co_await engine::WaitRealSeconds(delay);
    // The count covers only banners still waiting, so this one leaves it before being shown.
    --scheduledCount;
    ShowNow(gratification, worldPos);
}

void UIInstantGratificationManager::ShowNow(Kind gratification, const engine::Vec3& worldPos) {
    const InstantGratificationTextData* data = nullptr;
    // The first entry of the kind wins; later duplicates are ignored.
    for (const InstantGratificationTextData& d : instantGratificationTextData)
        if (d.type == gratification) {
            data = &d;
            break;
        }
    // Returning here leaves lastGratificationTime alone, so a kind without a banner starts no new
    // interval.
    if (!data || data->textTemplate.empty()) return;
    if (!cam) cam = engine::Camera::main();
    engine::SceneObject* copy = data->textTemplate.Instantiate(sceneObject());
    if (!copy) return;
    copy->transform().SetLocalScale(engine::Vec3::One());
    auto* rect = copy->Get<engine::UIRect>();
    auto* canvas = GetInParent<engine::Canvas>();
    if (rect && cam) {
        // The banner is anchored at the canvas centre; the screen point is measured from it.
        engine::Vec3 s = cam->WorldToScreenPoint(worldPos);
        float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // On a screen 1080 pixels wide with scale 2, a point at x 810 gives (810 - 540) / 2 = 135
        // units right of the centre.
        rect->anchoredPosition = {(s.x - 0.5f * float(cam->pixelWidth())) / scale,
                                  (s.y - 0.5f * float(cam->pixelHeight())) / scale};
    }
    if (auto* banner = copy->Get<UIInstantGratification>()) banner->Show();
    lastGratificationTime = engine::Time::unscaledTime();
}
