/*
 * Turns presses and drags into a value, and the value into anchors for the fill and handle rects.
 * A pointer position becomes a 0..1 fraction of the slide area, then goes through
 * SetNormalizedValue to SetValue, which raises `changed`. Each UI pass runs the other way, from
 * value to fraction to anchors. Since `value` can be written directly, normalizedValue sanitises
 * it again on reading.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

float Slider::Sanitized(float v) const {
    // Sorted first, so a range with minValue above maxValue still clamps.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
    v = Sanitized(v);
    // Compared after sanitising, so a drag from 2.1 to 2.3 with wholeNumbers raises nothing.
    if (v == value) return;
    value = v;
    if (notify) changed.Raise(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01(InverseLerp(minValue, maxValue, Sanitized(value)));
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(Lerp(minValue, maxValue, Clamp01(t)), notify); }

const UIRect* Slider::SlideArea() const {
    // A null ref, a missing parent or a parent without a UIRect falls through to the next
    // candidate.
    for (const Ref<UIRect>* r : {&handleRect, &fillRect})
        if (UIRect* rect = r->Get())
            if (SceneObject* parent = rect->sceneObject()->parent())
                if (UIRect* area = UIRect::Of(*parent)) return area;
    return UIRect::Of(*sceneObject());
}

void Slider::SetFromPointer(Vec2 position) {
    const UIRect* area = SlideArea();
    if (!area || !area->IsLaidOut()) return;
    const Box2& box = area->screenRect();
    int axis = Vertical() ? 1 : 0;
    float lo = axis ? box.min.y : box.min.x, hi = axis ? box.max.y : box.max.x;
    if (hi <= lo) return;
    // With an area from x 100 to 300, a pointer at 150 gives 0.25, stored as 0.75 when reversed.
    float t = Clamp01(((axis ? position.y : position.x) - lo) / (hi - lo));
    SetNormalizedValue(Reversed() ? 1 - t : t, true);
}

void Slider::OnUIPass(UIRect&) {
    float t = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto along = [axis](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    if (UIRect* fill = fillRect.Get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; anchors on the other
        // axis are left alone.
        along(fill->anchorMin, Reversed() ? 1 - t : 0);
        along(fill->anchorMax, Reversed() ? 1 : t);
    }
    if (UIRect* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - t : t;
        along(handle->anchorMin, at);
        along(handle->anchorMax, at);
    }
}

void Slider::RegisterType() {
    Reflect<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

}  // namespace engine
