// TweenManager: the engine system that owns every tween and sequence (in a pool) and
// advances them. Game code goes through Tweens (creation, kill by id or target) and the
// Tween / TweenSequence handles; the keyed functions here are what those handles call.
//
// Timing: a tween's clock starts when it is created (or restarted). It is first advanced on
// the next frame (scaled and real tweens, in Animate) or the next fixed step (fixed tweens),
// by that frame's or step's delta; a tween created while tweens are being advanced is never
// advanced in that same pass. So a tween made at game time T shows its value for T + x at
// time T + x, wherever in the frame it was made.
//
// Safety: callbacks and setters may create, kill, complete or restart any tween, the
// running one included. Pool slots are freed only once no tween code is on the stack, and a
// running step stops as soon as its tween was killed, restarted or completed by a callback.
// Tweens are advanced in creation order; a later tween on the same property wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

struct TimeState;

class TweenManager final : public EngineSystem {
public:
    enum class Event : uint8_t { Start, Update, StepComplete, Complete, Kill };
    enum class Placement : uint8_t { Append, Join, Insert };

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine, or nullptr when there is none (handles then do nothing).
    static TweenManager* Current();
    // The current manager, created in the current engine on first use.
    static TweenManager& Get();

    void FixedStep(float dt) override;
    void Animate() override;

    // --- creation
    template <class T>
    TweenKey CreateValue(typename ValueTweenDriver<T>::Getter get, typename ValueTweenDriver<T>::Setter set,
                         const T& end, float duration);
    TweenKey CreateSequence();

    // --- sequence building (only before the sequence's first step)
    void Place(TweenKey sequence, TweenKey child, Placement where, float at = 0);
    void AppendInterval(TweenKey sequence, float seconds);
    void PrependInterval(TweenKey sequence, float seconds);
    void InsertCallback(TweenKey sequence, float at, TweenCallback callback);
    void AppendCallback(TweenKey sequence, TweenCallback callback);

    // --- settings of one tween
    void SetDelay(TweenKey key, float seconds);
    void SetEase(TweenKey key, EaseFunction ease);
    void SetLoops(TweenKey key, int count, LoopType type);
    void SetId(TweenKey key, std::string_view id);
    void SetId(TweenKey key, int64_t id);
    void SetTarget(TweenKey key, const Object* target);
    void SetUpdate(TweenKey key, TweenUpdate update);
    void SetCallback(TweenKey key, Event event, TweenCallback callback);
    void SetRelative(TweenKey key, bool relative);
    void SetAdditive(TweenKey key, bool additive);
    void SetFrom(TweenKey key, const void* value, const void* typeTag);
    void SetFromNumber(TweenKey key, double value);

    // --- control of one tween (ignored for dead keys and for tweens inside a sequence)
    void Pause(TweenKey key);
    void Play(TweenKey key);
    void Restart(TweenKey key);
    void Complete(TweenKey key);
    void Kill(TweenKey key, bool complete);

    // --- queries
    bool IsActive(TweenKey key) const;
    bool IsPlaying(TweenKey key) const;
    float Elapsed(TweenKey key) const;
    float Duration(TweenKey key) const;
    float TotalDuration(TweenKey key) const;
    float ElapsedFraction(TweenKey key) const;
    int CompletedLoops(TweenKey key) const;

    // --- many at once (top-level tweens and sequences; nested ones go with their sequence).
    // Each returns how many were killed; tweens created by the callbacks this fires are spared.
    int KillId(std::string_view id, bool complete);
    int KillId(int64_t id, bool complete);
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweeningId(std::string_view id) const;
    bool IsTweeningId(int64_t id) const;
    bool IsTweeningTarget(const Object* target) const;

    // Running top-level tweens and sequences, and pool slots in all (for tests and benchmarks).
    size_t ActiveCount() const;
    size_t PoolSize() const { return chunks_.size() * kChunkSize; }

private:
    static constexpr uint32_t kChunkSize = 64;
    struct LoopPoint {
        int loop;
        bool finished;
        double fraction;  // a double keeps the struct in registers when returned
    };
    class BusyScope;

    TweenSlot& SlotAt(uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
    TweenSlot* Find(TweenKey key) const;
    TweenSlot* FindTopLevel(TweenKey key, const char* action) const;
    TweenSlot* FindUnstartedSequence(TweenKey key) const;
    uint32_t Acquire(bool sequence, float duration);
    void Grow();
    void Release(uint32_t index);
    void Flush();
    void StartClock(TweenSlot& s) const;
    static bool IsFresh(const TweenSlot& s, const TimeState& now);
    static bool TargetAlive(const TweenSlot& s) { return !s.hasTarget || s.target.Get() != nullptr; }

    void Walk(bool fixed, float scaledDelta, float realDelta);
    void Advance(TweenSlot& s, double position, bool finishing);
    bool PlayPass(TweenSlot& s, float fraction, uint32_t epoch);
    void BeginPass(TweenSlot& s, int loop);
    bool RunForward(TweenSlot& s, double from, double to, uint32_t epoch);
    bool RunBackward(TweenSlot& s, double from, double to, uint32_t epoch);
    void Evaluate(TweenSlot& child, double local);
    void Rewind(TweenSlot& s);
    void ResetRun(TweenSlot& s);
    void End(TweenSlot& s, bool fireKill);
    void MarkChildrenDead(TweenSlot& s);
    bool Invoke(TweenSlot& s, TweenCallback TweenSlot::*which, uint32_t epoch);
    LoopPoint Locate(const TweenSlot& s, double playTime) const;
    double FinalPosition(const TweenSlot& s) const;
    void FinishIfDone(TweenSlot& s, uint64_t serial);
    template <class Match>
    int KillWhere(Match match, bool complete);
    template <class Match>
    bool AnyWhere(Match match) const;
    void InsertItem(TweenSlot& seq, SequenceItem item);

    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;       // top-level slots in creation order; kNoTween once removed
    std::vector<uint32_t> pendingFree_;  // ended top-level slots, freed when nothing is busy
    bool activeDirty_ = false;
    int busy_ = 0;
};

template <class T>
TweenKey TweenManager::CreateValue(typename ValueTweenDriver<T>::Getter get, typename ValueTweenDriver<T>::Setter set,
                                   const T& end, float duration) {
    static_assert(sizeof(ValueTweenDriver<T>) <= TweenSlot::kDriverCapacity, "driver does not fit its slot");
    uint32_t index = Acquire(false, duration);
    TweenSlot& s = SlotAt(index);
    s.driver = ::new (static_cast<void*>(s.driverStorage)) ValueTweenDriver<T>(std::move(get), std::move(set), end);
    return {index, s.serial};
}

}  // namespace engine
