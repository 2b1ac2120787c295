// Tweens: where game code makes tweens and sequences and ends them by id or target.
//
//   engine::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f)
//       .SetEase(engine::Ease::OutBack).SetDelay(0.1f).SetId("pulse").OnComplete(fn);
//   engine::Tweens::ScaleTo(transform(), {1.1f, 1.1f, 1}, 0.1f).SetLoops(4, engine::LoopType::Yoyo);
//   engine::Tweens::Sequence().Append(fadeIn).AppendInterval(1).Append(fadeOut).SetLoops(-1);
//
// A new tween runs on scaled time with Ease::OutQuad, once, from the property's value when
// its delay ends; its first step is the frame after it was made (see TweenManager.h). Give
// a target (SetTarget) to every tween whose setter touches an object that may be destroyed:
// the Transform shortcuts do it for you.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class Transform;

// The value type a getter returns (what the tween animates).
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

class Tweens {
public:
    // Animates whatever getter() returns towards end over duration seconds, writing each
    // step through setter(value). Getter and setter keep up to 32 bytes of captures inline.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const TweenValueOf<Getter>& end, float duration) {
        using T = TweenValueOf<Getter>;
        static_assert(IsTweenable<T>::value, "tweens animate float, double, int, Vec2, Vec3, Vec4, Color or Quat");
        return Tween(TweenManager::Get().CreateValue<T>(std::move(getter), std::move(setter), end, duration));
    }

    // A float through a pointer; no target is set (give one if the float lives in an object).
    static Tween FloatTo(float* value, float end, float duration);

    // --- Transform shortcuts; the target is the transform's scene object.
    static Tween MoveTo(Transform& t, const Vec3& position, float duration);  // world position
    static Tween LocalMoveTo(Transform& t, const Vec3& localPosition, float duration);
    static Tween LocalMoveXTo(Transform& t, float x, float duration);
    static Tween LocalMoveYTo(Transform& t, float y, float duration);
    static Tween ScaleTo(Transform& t, const Vec3& localScale, float duration);
    static Tween ScaleTo(Transform& t, float uniformScale, float duration);
    static Tween ScaleXTo(Transform& t, float x, float duration);
    // World / local rotation, the shortest way.
    static Tween RotateTo(Transform& t, const Quat& rotation, float duration);
    static Tween LocalRotateTo(Transform& t, const Quat& localRotation, float duration);
    // Local Euler angles in degrees, through every angle in between: (0, 0, 1080) spins
    // three times from a zero rotation.
    static Tween LocalEulerTo(Transform& t, const Vec3& degrees, float duration);

    // An empty sequence to fill with Append, Join, Insert, intervals and callbacks.
    static TweenSequence Sequence();

    // --- many at once: top-level tweens and sequences (a nested tween goes with its
    // sequence). complete = true completes each (value at the end, OnComplete); false
    // leaves values where they are. Each returns how many it ended.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillTarget(const Transform& t, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(int id);
    static bool IsTweeningTarget(const Object* target);
    // Running top-level tweens and sequences.
    static size_t ActiveCount();
};

}  // namespace engine
