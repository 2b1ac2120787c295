// TweenSequence: the handle of a timeline of tweens and callbacks, made by
// Tweens::Sequence(). Build it before its first step (the frame after it was made); each
// tween added becomes the sequence's own: it plays on the sequence's clock and ends with
// it, and its handle can then only change ids, targets and callbacks. A child's delay counts
// as part of its place on the timeline. Callbacks fire when the timeline passes their time,
// in either direction (a yoyo pass going back passes them too). Loops of a sequence restart
// it (the children go back to their start values) or yoyo; Incremental counts as Restart.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class TweenSequence : public TweenControls<TweenSequence> {
public:
    using TweenControls::TweenControls;

    // At the end of the timeline.
    template <class H>
    TweenSequence& Append(const TweenControls<H>& tween) {
        return Place(tween.key(), TweenManager::Placement::Append, 0);
    }
    // At the same start time as the tween added just before (the start when there is none).
    template <class H>
    TweenSequence& Join(const TweenControls<H>& tween) {
        return Place(tween.key(), TweenManager::Placement::Join, 0);
    }
    // At the given seconds from the start; the timeline grows to hold it.
    template <class H>
    TweenSequence& Insert(float atSeconds, const TweenControls<H>& tween) {
        return Place(tween.key(), TweenManager::Placement::Insert, atSeconds);
    }
    TweenSequence& AppendInterval(float seconds) {
        return Do([&](TweenManager& m) { m.AppendInterval(key_, seconds); });
    }
    // Moves everything already placed later by the given seconds.
    TweenSequence& PrependInterval(float seconds) {
        return Do([&](TweenManager& m) { m.PrependInterval(key_, seconds); });
    }
    TweenSequence& AppendCallback(TweenCallback fn) {
        return Do([&](TweenManager& m) { m.AppendCallback(key_, std::move(fn)); });
    }
    TweenSequence& InsertCallback(float atSeconds, TweenCallback fn) {
        return Do([&](TweenManager& m) { m.InsertCallback(key_, atSeconds, std::move(fn)); });
    }

private:
    TweenSequence& Place(TweenKey child, TweenManager::Placement where, float at) {
        return Do([&](TweenManager& m) { m.Place(key_, child, where, at); });
    }
};

}  // namespace engine
