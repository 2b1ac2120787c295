// Tween: the handle of one value animation, made by Tweens::To and the shortcuts in
// Tweens.h. Adds to the shared controls what only value tweens have.
#pragma once

#include <type_traits>

#include "engine/tween/TweenControls.h"

namespace engine {

class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;

    // The end value is an offset from the start value (read when the delay ends). Before the
    // first step only.
    Tween& SetRelative(bool relative = true) {
        return Do([&](TweenManager& m) { m.SetRelative(key_, relative); });
    }
    // Writes only its own change each step, added to whatever the property holds, so several
    // additive tweens (and other code) on one property add up. Best with SetRelative.
    Tween& SetAdditive(bool additive = true) {
        return Do([&](TweenManager& m) { m.SetAdditive(key_, additive); });
    }
    // Starts from this value instead of the property's current one, and writes it at once.
    // Numbers convert between float, double and int; other types must match the tween's.
    template <class T>
    Tween& From(const T& value) {
        return Do([&](TweenManager& m) {
            if constexpr (std::is_arithmetic_v<T>) {
                m.SetFromNumber(key_, double(value));
            } else {
                m.SetFrom(key_, &value, &kTweenTypeTag<T>);
            }
        });
    }
};

}  // namespace engine
