// TweenControls<Self>: what tweens and sequences share, as a fluent handle. A handle is a
// small value (copy it freely) that names one tween; once the tween has ended (completed,
// killed, or its target destroyed) every call on the handle does nothing and the queries
// answer as for an ended tween (IsActive() false, times 0).
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

template <class Self>
class TweenControls {
public:
    TweenControls() = default;
    explicit TweenControls(TweenKey key) : key_(key) {}

    // --- settings (chainable). On a tween inside a sequence only ids, targets and
    // callbacks can still change; timing belongs to the sequence.

    // Seconds before the first step; the start value is read when the delay is over. Default 0.
    Self& SetDelay(float seconds) {
        return Do([&](TweenManager& m) { m.SetDelay(key_, seconds); });
    }
    // Default Ease::OutQuad for tweens, Ease::Linear for a sequence's own timeline.
    Self& SetEase(EaseFunction ease) {
        return Do([&](TweenManager& m) { m.SetEase(key_, ease); });
    }
    // count: plays in all (1 = once, the default), or -1 for endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Do([&](TweenManager& m) { m.SetLoops(key_, count, type); });
    }
    Self& SetId(std::string_view id) {
        return Do([&](TweenManager& m) { m.SetId(key_, id); });
    }
    Self& SetId(int id) {
        return Do([&](TweenManager& m) { m.SetId(key_, int64_t(id)); });
    }
    // The object the tween animates: killed by KillTarget, and ended silently (no callback,
    // no further setter call) once the object is destroyed. Shortcuts on a Transform set it
    // to the transform's scene object.
    Self& SetTarget(const Object* target) {
        return Do([&](TweenManager& m) { m.SetTarget(key_, target); });
    }
    Self& SetUpdate(TweenUpdate update) {
        return Do([&](TweenManager& m) { m.SetUpdate(key_, update); });
    }

    // Callbacks. OnStart: when the delay is over, before the first value is written (again
    // after each Restart). OnUpdate: after every step's value. OnStepComplete: at the end of
    // each loop. OnComplete: once at the end (also on Complete()). OnKill: whenever the tween
    // ends, after OnComplete, but not when its target was destroyed, nor for a tween inside a
    // sequence (it ends with its sequence; its OnComplete fires each time it plays to the end).
    Self& OnStart(TweenCallback fn) { return On(TweenManager::Event::Start, std::move(fn)); }
    Self& OnUpdate(TweenCallback fn) { return On(TweenManager::Event::Update, std::move(fn)); }
    Self& OnStepComplete(TweenCallback fn) { return On(TweenManager::Event::StepComplete, std::move(fn)); }
    Self& OnComplete(TweenCallback fn) { return On(TweenManager::Event::Complete, std::move(fn)); }
    Self& OnKill(TweenCallback fn) { return On(TweenManager::Event::Kill, std::move(fn)); }

    // --- control
    void Pause() {
        Do([&](TweenManager& m) { m.Pause(key_); });
    }
    void Play() {
        Do([&](TweenManager& m) { m.Play(key_); });
    }
    // Back to the start values (if it had started) and plays again from the delay on.
    void Restart() {
        Do([&](TweenManager& m) { m.Restart(key_); });
    }
    // As if the rest of its time passed in one step: callbacks on the way fire (each
    // remaining loop's OnStepComplete, a sequence's callbacks), then OnComplete and OnKill.
    // An endless tween completes at the end of its current loop.
    void Complete() {
        Do([&](TweenManager& m) { m.Complete(key_); });
    }
    // Ends it: complete = false leaves the value where it is (OnKill only); true is Complete().
    void Kill(bool complete = false) {
        Do([&](TweenManager& m) { m.Kill(key_, complete); });
    }

    // --- queries
    bool IsActive() const {
        return Ask([&](TweenManager& m) { return m.IsActive(key_); });
    }
    bool IsPlaying() const {
        return Ask([&](TweenManager& m) { return m.IsPlaying(key_); });
    }
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const {
        return Ask([&](TweenManager& m) { return m.Elapsed(key_); });
    }
    // Seconds of one loop (for a sequence: of its timeline), without the delay.
    float Duration() const {
        return Ask([&](TweenManager& m) { return m.Duration(key_); });
    }
    // Seconds of all loops without the delay; infinity when endless.
    float TotalDuration() const {
        return Ask([&](TweenManager& m) { return m.TotalDuration(key_); });
    }
    // How far into the current loop, 0..1.
    float ElapsedFraction() const {
        return Ask([&](TweenManager& m) { return m.ElapsedFraction(key_); });
    }
    int CompletedLoops() const {
        return Ask([&](TweenManager& m) { return m.CompletedLoops(key_); });
    }

    TweenKey key() const { return key_; }
    bool operator==(const TweenControls& o) const { return key_ == o.key_; }

protected:
    template <class Fn>
    Self& Do(Fn&& fn) {
        if (TweenManager* m = TweenManager::Current()) fn(*m);
        return static_cast<Self&>(*this);
    }
    template <class Fn>
    auto Ask(Fn&& fn) const -> decltype(fn(std::declval<TweenManager&>())) {
        TweenManager* m = TweenManager::Current();
        return m ? fn(*m) : decltype(fn(*m)){};
    }
    Self& On(TweenManager::Event event, TweenCallback fn) {
        return Do([&](TweenManager& m) { m.SetCallback(key_, event, std::move(fn)); });
    }

    TweenKey key_;
};

}  // namespace engine
