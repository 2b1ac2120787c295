/*
 * Runs tweens and sequences from a pool of slots that handles reach by index and serial. Walk
 * moves the due top-level slots once per frame or fixed step; Advance turns the new position into
 * loops, values and callbacks, and a sequence passes its timeline position on to its children
 * through RunForward and RunBackward. User code may kill, restart or create tweens at nearly any
 * point, so a slot's epoch changes whenever its run is cut short, and code up the stack compares
 * epochs before going on. Ended slots wait in pendingFree_ until the outermost BusyScope closes,
 * which keeps references to them usable during callbacks.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The manager that handles talk to: the one constructed last, until it is destroyed.
TweenManager* gCurrent = nullptr;

// Serials are global so that a key from an earlier engine (tests make one per case) never
// reaches a tween of a later one.
uint64_t NextSerial() {
    // Counts from 1, because serial 0 marks a free slot and an empty key.
    static uint64_t next = 0;
    return ++next;
}

// Far beyond any real loop count; keeps the loop index inside an int for endless tweens.
constexpr double kMaxLoopIndex = 1e9;
constexpr size_t kInitialCapacity = 256;

}  // namespace

// Marks a stretch of tween code: slots ended inside it are freed when the outermost ends.
class TweenManager::BusyScope {
public:
    // Scopes nest, for example when a callback inside Walk calls Kill. The inner scope takes busy_
    // from 2 to 1 and frees nothing; the outer one takes it to 0 and flushes.
    explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~BusyScope() {
        if (--m_.busy_ == 0) m_.Flush();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& m_;
};

TweenManager::TweenManager() {
    free_.reserve(kInitialCapacity);
    active_.reserve(kInitialCapacity);
    pendingFree_.reserve(kInitialCapacity);
    gCurrent = this;
}

TweenManager::~TweenManager() {
    // A newer manager may have taken over gCurrent, and then it must stay. Clearing it first also
    // makes handle calls from capture destructors do nothing.
    if (gCurrent == this) gCurrent = nullptr;
    // Silent: the engine is going away, so no callback runs; captures are released.
    ++busy_;
    for (uint32_t index : active_)
        if (index != kNoTween) Release(index);
    // Ended slots were already taken out of active_, so no slot is released by both loops.
    for (uint32_t index : pendingFree_) Release(index);
}

TweenManager* TweenManager::Current() { return gCurrent; }

TweenManager& TweenManager::Get() { return gCurrent ? *gCurrent : Engine::Get().System<TweenManager>(); }

// ---------------------------------------------------------------- pool

void TweenManager::Grow() {
    uint32_t base = uint32_t(chunks_.size() * kChunkSize);
    // Slots live in separately allocated chunks, so adding one never moves existing slots.
    // TweenSlot references held across a callback that creates tweens depend on this.
    chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    // Pushed in reverse so that the lowest index is taken first.
    for (uint32_t i = kChunkSize; i-- > 0;) {
        SlotAt(base + i).index = base + i;
        free_.push_back(base + i);
    }
}

uint32_t TweenManager::Acquire(bool sequence, float duration) {
    if (free_.empty()) Grow();
    uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& s = SlotAt(index);
    // A new serial for each use of the slot makes keys from its earlier uses fail in Find.
    s.serial = NextSerial();
    s.alive = true;
    s.isSequence = sequence;
    s.ease = sequence ? Ease::Linear : Ease::OutQuad;
    if (duration < 0) {
        Log::Warning("Tween: negative duration " + std::to_string(duration) + ", using 0");
        duration = 0;
    }
    // A sequence starts empty; InsertItem and the interval calls lengthen it.
    s.duration = sequence ? 0 : duration;
    StartClock(s);
    // The back link lets End and Place clear the entry in active_ without a search.
    s.activeIndex = uint32_t(active_.size());
    active_.push_back(index);
    return index;
}

void TweenManager::Release(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Children are neither in active_ nor in pendingFree_, so releasing their sequence is what
    // returns them to the pool.
    for (SequenceItem& item : s.items)
        if (item.child != kNoTween) Release(item.child);
    s.items.clear();  // keeps its capacity for the next sequence in this slot
    if (s.driver) {
        // The destructor is called without a delete, since the driver does not own its memory; the
        // slot is reused as it is.
        s.driver->~TweenDriver();
        s.driver = nullptr;
    }
    for (TweenCallback* cb : {&s.onStart, &s.onUpdate, &s.onStepComplete, &s.onComplete, &s.onKill}) cb->Reset();
    s.target = nullptr;
    s.idText.clear();
    s.idKind = TweenSlot::IdKind::None;
    s.idNumber = 0;
    s.serial = 0;
    // The epoch is advanced and not reset, so a value remembered from an earlier run does not
    // match again by accident.
    ++s.epoch;
    s.parent = kNoTween;
    s.activeIndex = kNoTween;
    s.alive = s.isSequence = s.paused = s.begun = s.started = s.completed = s.hasTarget = false;
    s.update = TweenUpdate::Scaled;
    s.loopType = LoopType::Restart;
    s.delay = s.duration = s.position = 0;
    s.loops = 1;
    s.curLoop = s.completedLoops = 0;
    s.lastItemAt = 0;
    // -1 means that the timeline has not been entered, so that a callback at time 0 still lies
    // ahead.
    s.timelinePos = -1;
    // Last on purpose: destructors run above may create tweens, and they must not be handed a slot
    // that is half reset.
    free_.push_back(index);
}

void TweenManager::Flush() {
    ++busy_;  // destructors of released captures may call back into tweens
    // Indexed, with the size read again each time, because a released capture may kill further
    // tweens and grow the vector.
    for (size_t i = 0; i < pendingFree_.size(); ++i) Release(pendingFree_[i]);
    pendingFree_.clear();
    if (activeDirty_) {
        size_t out = 0;
        // Closes the holes left by End and Place and keeps the order of creation. This has to wait
        // until no walk is running, since walks go through active_ by position.
        for (uint32_t index : active_)
            if (index != kNoTween) {
                SlotAt(index).activeIndex = uint32_t(out);
                active_[out++] = index;
            }
        active_.resize(out);
        activeDirty_ = false;
    }
    --busy_;
}

TweenSlot* TweenManager::Find(TweenKey key) const {
    if (key.serial == 0 || key.index >= chunks_.size() * kChunkSize) return nullptr;
    TweenSlot& s = SlotAt(key.index);
    return s.alive && s.serial == key.serial ? &s : nullptr;
}

TweenSlot* TweenManager::FindTopLevel(TweenKey key, const char* action) const {
    TweenSlot* s = Find(key);
    // The parent's item stored this tween's span when it was added, so later timing changes would
    // disagree with the timeline.
    if (s && s->parent != kNoTween) {
        Log::Warning(std::string("Tween: ") + action +
                     " ignored on a tween inside a sequence (set it up before adding it)");
        return nullptr;
    }
    return s;
}

void TweenManager::StartClock(TweenSlot& s) const {
    const TimeState& t = Time::State();
    s.clockFrame = t.frameCount;
    // A tween created during step 7 gets 8 and skips the rest of that step. One created between
    // steps, with the count at 7, gets 7 and moves in the next step.
    s.clockFixedStep = t.fixedStepCount + (t.inFixedStep ? 1 : 0);
}

bool TweenManager::IsFresh(const TweenSlot& s, const TimeState& now) {
    if (s.update == TweenUpdate::Fixed) return now.fixedStepCount < s.clockFixedStep;
    return s.clockFrame == now.frameCount;
}

// ---------------------------------------------------------------- frame

void TweenManager::Animate() { Walk(false, Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::FixedStep(float dt) { Walk(true, dt, dt); }

void TweenManager::Walk(bool fixed, float scaledDelta, float realDelta) {
    BusyScope busy(*this);
    const TimeState& now = Time::State();
    // Tweens appended during the walk are fresh (their clock started in this frame or step).
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = active_[i];
        if (index == kNoTween) continue;
        TweenSlot& s = SlotAt(index);
        // Scaled and Real tweens both belong to the frame walk; Fixed ones move in FixedStep
        // alone.
        if (!s.alive || s.paused || (s.update == TweenUpdate::Fixed) != fixed || IsFresh(s, now)) continue;
        if (!TargetAlive(s)) {
            End(s, false);
            continue;
        }
        // In a fixed walk both deltas are the same dt.
        float delta = s.update == TweenUpdate::Real ? realDelta : scaledDelta;
        uint64_t serial = s.serial;
        Advance(s, s.position + double(delta), false);
        FinishIfDone(s, serial);
    }
}

void TweenManager::FinishIfDone(TweenSlot& s, uint64_t serial) {
    // If onComplete restarted the tween, ResetRun has cleared completed and the tween lives on.
    // Otherwise it ends here, which puts onKill after onComplete.
    if (s.serial == serial && s.alive && s.completed) End(s, true);
}

// ---------------------------------------------------------------- playback

TweenManager::LoopPoint TweenManager::Locate(const TweenSlot& s, double playTime) const {
    int last = s.loops > 0 ? s.loops - 1 : 0;
    // Without a length there is nothing to divide by: the tween counts as finished at once, even
    // an endless one, which then plays a single loop.
    if (s.duration <= 0) return {last, true, 1.0};
    // With duration 2 and 3 loops, play time 5 gives 2.5, so loop 2 at fraction 0.5. Play time 6
    // gives 3, which is past the last index, so loop 2 finished at 1.
    double loops = playTime / s.duration;
    double k = std::floor(loops);
    if (s.loops >= 0 && k >= double(s.loops)) return {last, true, 1.0};
    k = std::min(k, kMaxLoopIndex);
    return {int(k), false, std::min(loops - k, 1.0)};
}

double TweenManager::FinalPosition(const TweenSlot& s) const {
    // An endless tween is completed at the end of the loop it is in.
    int loops = s.loops >= 0 ? s.loops : s.curLoop + 1;
    return s.delay + s.duration * loops;
}

void TweenManager::Advance(TweenSlot& s, double position, bool finishing) {
    // Restart, Complete and End raise the epoch. When a callback below does one of these, the
    // comparison fails and this call leaves without touching the new state.
    const uint32_t epoch = s.epoch;
    s.position = std::max(position, 0.0);
    // Completing a tween goes on even from within its delay, so onStart and the final value still
    // happen.
    if (!finishing && s.position < s.delay) return;
    if (!s.started) {
        if (!TargetAlive(s)) return End(s, false);
        // begun survives a restart while started does not. The start value is therefore read once,
        // but onStart fires for each run.
        if (!s.begun) {
            s.begun = true;
            if (s.driver) s.driver->Begin();
        }
        s.started = true;
        if (!Invoke(s, &TweenSlot::onStart, epoch)) return;
    }
    LoopPoint p = Locate(s, s.position - s.delay);
    // Names the last loop directly instead of relying on the division in Locate, where rounding
    // could fall just short of the end.
    if (finishing) p = {s.loops > 0 ? s.loops - 1 : std::max(s.curLoop, 0), true, 1.0};
    // A long step plays the loops it passes to their ends one by one. With duration 1, going from
    // 0.9 to 3.2 finishes loops 0, 1 and 2, with onStepComplete after each, and then shows loop 3
    // at 0.2.
    while (s.curLoop < p.loop) {
        if (!PlayPass(s, 1.0f, epoch)) return;
        s.completedLoops = s.curLoop + 1;
        if (!Invoke(s, &TweenSlot::onStepComplete, epoch)) return;
        BeginPass(s, s.curLoop + 1);
        if (s.epoch != epoch || !s.alive) return;
    }
    if (!PlayPass(s, float(p.fraction), epoch)) return;
    if (!Invoke(s, &TweenSlot::onUpdate, epoch)) return;
    if (!p.finished) return;
    s.completedLoops = s.curLoop + 1;
    if (!Invoke(s, &TweenSlot::onStepComplete, epoch)) return;
    // Set before onComplete so that a Restart made in that callback can clear it again. For a
    // child it also stops RunForward from advancing it further.
    s.completed = true;
    Invoke(s, &TweenSlot::onComplete, epoch);
}

// Shows the current loop at a fraction of its time. Returns false when the tween ended or was
// restarted on the way, and the caller must then stop.
bool TweenManager::PlayPass(TweenSlot& s, float fraction, uint32_t epoch) {
    if (!TargetAlive(s)) {
        End(s, false);
        return false;
    }
    // Odd Yoyo loops run from end to start: fraction 0.25 of loop 1 is shown as 0.75.
    bool backward = s.loopType == LoopType::Yoyo && (s.curLoop & 1);
    float u = backward ? 1.0f - fraction : fraction;
    // The ends bypass the curve, so a custom ease that misses 0 or 1 still lands exactly on the
    // start and end values.
    float eased = u <= 0.0f ? 0.0f : u >= 1.0f ? 1.0f : s.ease(u);
    if (!s.isSequence) {
        s.driver->Apply(eased);
        return s.epoch == epoch && s.alive;
    }
    // Curves that overshoot would leave the timeline, so a sequence with such an ease waits at its
    // edge instead.
    double to = std::clamp(double(eased) * s.duration, 0.0, s.duration);
    // A timeline not yet entered runs forward even when to is 0, which starts the items at time 0.
    if (to > s.timelinePos || s.timelinePos < 0) return RunForward(s, s.timelinePos, to, epoch);
    if (to < s.timelinePos) return RunBackward(s, s.timelinePos, to, epoch);
    return true;
}

void TweenManager::BeginPass(TweenSlot& s, int loop) {
    s.curLoop = loop;
    if (!s.isSequence) {
        if (s.loopType == LoopType::Incremental) s.driver->NextLoop();
        return;
    }
    if (s.loopType == LoopType::Yoyo) {
        // Backward passes evaluate the children down to their starts; a forward pass replays them.
        if (!(loop & 1))
            for (SequenceItem& item : s.items)
                if (item.child != kNoTween) ResetRun(SlotAt(item.child));
        return;
    }
    // Restart and Incremental are the same for a sequence: children return to their start values,
    // the latest first, and the timeline is entered anew.
    for (size_t i = s.items.size(); i-- > 0;)
        if (s.items[i].child != kNoTween) Rewind(SlotAt(s.items[i].child));
    s.timelinePos = -1;
}

// Items are sorted by start time; appends are refused once a sequence has begun, so the
// vector is stable while callbacks run (a killed sequence is freed only after the walk).
bool TweenManager::RunForward(TweenSlot& s, double from, double to, uint32_t epoch) {
    for (size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        // Sorted order makes the rest later still.
        if (item.at > to) break;
        if (item.child == kNoTween) {
            // Callbacks fire for times after from, up to and including to; RunBackward includes to
            // and leaves out from. In a Yoyo sequence a callback exactly at a turning point thus
            // fires once per turn, not twice.
            if (item.at <= from || !item.callback) continue;
            s.timelinePos = item.at;
            item.callback();
            if (s.epoch != epoch || !s.alive) return false;
            continue;
        }
        TweenSlot& c = SlotAt(item.child);
        // A finished child keeps its end value. One whose target is gone stays dead in its slot
        // until the sequence is released.
        if (!c.alive || c.completed) continue;
        double local = std::min(to - item.at, item.span);
        // Already at this point, for instance when its span is used up; advancing again would
        // repeat onUpdate.
        if (c.started && local <= c.position) continue;
        Advance(c, local, false);
        if (s.epoch != epoch || !s.alive) return false;
    }
    s.timelinePos = to;
    return true;
}

bool TweenManager::RunBackward(TweenSlot& s, double from, double to, uint32_t epoch) {
    // Latest items first, the reverse of how they were played, so the earliest child has the last
    // word on a shared property.
    for (size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.at > from) continue;
        if (item.child == kNoTween) {
            if (item.at < to || item.at >= from || !item.callback) continue;
            s.timelinePos = item.at;
            item.callback();
            if (s.epoch != epoch || !s.alive) return false;
            continue;
        }
        TweenSlot& c = SlotAt(item.child);
        // A child never begun has no start value to return to, and one that ends before to has not
        // been reached yet.
        if (!c.alive || !c.begun || item.at + item.span < to) continue;
        // A child at 1 with span 2, passed on the way from 3 to 0.5, gets -0.5 clamped to 0 and so
        // returns to its start value.
        Evaluate(c, std::clamp(to - item.at, 0.0, item.span));
        if (s.epoch != epoch || !s.alive) return false;
    }
    s.timelinePos = to;
    return true;
}

// Puts a child at a local time while its sequence plays backwards: values only, no events.
void TweenManager::Evaluate(TweenSlot& c, double local) {
    c.position = local;
    c.completed = false;
    LoopPoint p = Locate(c, std::max(0.0, local - c.delay));
    if (!c.isSequence && c.loopType == LoopType::Incremental && p.loop != c.curLoop) {
        // NextLoop goes one way only, so an earlier loop is rebuilt from the beginning: for loop
        // 2, a reset and two calls.
        c.driver->ResetLoops();
        for (int k = 0; k < p.loop; ++k) c.driver->NextLoop();
    }
    c.curLoop = p.loop;
    c.completedLoops = p.loop;
    PlayPass(c, float(p.fraction), c.epoch);
}

// Back to the state before the first step, writing the start values (latest child first,
// so the earliest start wins where children share a property).
void TweenManager::Rewind(TweenSlot& s) {
    if (s.isSequence) {
        for (size_t i = s.items.size(); i-- > 0;)
            if (s.items[i].child != kNoTween) Rewind(SlotAt(s.items[i].child));
        s.timelinePos = -1;
    } else if (s.begun && s.alive && TargetAlive(s)) {
        // The loop offset must go before the value is written, or the start of a later Incremental
        // loop would be shown.
        s.driver->ResetLoops();
        s.driver->Apply(0.0f);
    }
    ResetRun(s);
}

// Resets progress without writing values. begun stays set, so the next run uses the start value
// that was read first.
void TweenManager::ResetRun(TweenSlot& s) {
    s.position = 0;
    s.curLoop = 0;
    s.completedLoops = 0;
    s.started = false;
    s.completed = false;
    if (s.driver) s.driver->ResetLoops();
    if (s.isSequence)
        for (SequenceItem& item : s.items)
            if (item.child != kNoTween) ResetRun(SlotAt(item.child));
}

bool TweenManager::Invoke(TweenSlot& s, TweenCallback TweenSlot::*which, uint32_t epoch) {
    if (s.*which) {
        // Called from a local, so the callback may replace itself; put back unless replaced.
        uint64_t serial = s.serial;
        TweenCallback cb = std::move(s.*which);
        cb();
        if (s.serial == serial && s.alive && !(s.*which)) s.*which = std::move(cb);
    }
    // True means that the caller may carry on with the same run of this tween.
    return s.epoch == epoch && s.alive;
}

void TweenManager::End(TweenSlot& s, bool fireKill) {
    if (!s.alive) return;
    // Cleared before any callback, so a Kill from within onKill no longer finds the tween.
    s.alive = false;
    ++s.epoch;
    if (s.activeIndex != kNoTween) {
        // Leaves a hole instead of erasing, because a walk up the stack may be using positions in
        // active_.
        active_[s.activeIndex] = kNoTween;
        s.activeIndex = kNoTween;
        activeDirty_ = true;
    }
    MarkChildrenDead(s);
    // A child that ends alone stays with its sequence, whose release returns it to the pool.
    // Queuing it here would free it twice.
    if (s.parent == kNoTween) pendingFree_.push_back(s.index);
    if (fireKill && s.onKill) {
        // Moved to a local because the slot is finished; the callback runs once and is then
        // destroyed.
        TweenCallback cb = std::move(s.onKill);
        cb();
    }
}

void TweenManager::MarkChildrenDead(TweenSlot& s) {
    for (SequenceItem& item : s.items) {
        if (item.child == kNoTween) continue;
        TweenSlot& c = SlotAt(item.child);
        // Handles to children stop working together with the sequence, and the raised epoch halts
        // a child that is in the middle of Advance. No child callback fires.
        c.alive = false;
        ++c.epoch;
        MarkChildrenDead(c);
    }
}

// ---------------------------------------------------------------- sequences

TweenKey TweenManager::CreateSequence() {
    uint32_t index = Acquire(true, 0);
    return {index, SlotAt(index).serial};
}

TweenSlot* TweenManager::FindUnstartedSequence(TweenKey key) const {
    TweenSlot* s = Find(key);
    if (!s || !s->isSequence) return nullptr;
    if (s->begun) {
        Log::Error("Tween sequence: it has already started; add to a sequence only before its first step");
        return nullptr;
    }
    // The outer sequence has stored the inner one's span, so the inner one can no longer grow.
    // Refusing it also rules out sequences that contain each other.
    if (s->parent != kNoTween) {
        Log::Error("Tween sequence: it is inside another sequence; fill a sequence before adding it to another");
        return nullptr;
    }
    return s;
}

void TweenManager::InsertItem(TweenSlot& seq, SequenceItem item) {
    // The upper bound puts an item behind those with the same start time, so items at equal times
    // run in the order they were added.
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                               [](double t, const SequenceItem& i) { return t < i.at; });
    seq.duration = std::max(seq.duration, item.at + item.span);
    seq.items.insert(at, std::move(item));
}

void TweenManager::Place(TweenKey sequence, TweenKey child, Placement where, float at) {
    TweenSlot* seq = FindUnstartedSequence(sequence);
    if (!seq) return;
    TweenSlot* c = Find(child);
    if (!c) {
        Log::Warning("Tween sequence: the tween to add has already ended; nothing added");
        return;
    }
    if (c == seq || c->parent != kNoTween || c->begun) {
        Log::Error("Tween sequence: a tween can be added once, to one sequence, before it has started");
        return;
    }
    // The span below needs a finite number of loops.
    if (c->loops < 0) {
        Log::Warning("Tween sequence: an endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    // From here on the sequence drives the tween; left in active_, it would be advanced by Walk as
    // well.
    active_[c->activeIndex] = kNoTween;
    c->activeIndex = kNoTween;
    activeDirty_ = true;
    c->parent = seq->index;
    SequenceItem item;
    // Append starts at the current end and Join at the start of the last placed tween. After
    // appending 2 s and then 1 s, the second starts at 2 and a joined tween also starts at 2, not
    // at 3.
    item.at = where == Placement::Append ? seq->duration
              : where == Placement::Join ? seq->lastItemAt
                                         : std::max(0.0f, at);
    // The delay counts once and the duration per loop: 0.5 s delay and 3 loops of 1 s take 3.5 s.
    item.span = c->delay + c->duration * c->loops;
    item.child = c->index;
    seq->lastItemAt = item.at;
    InsertItem(*seq, std::move(item));
}

void TweenManager::AppendInterval(TweenKey sequence, float seconds) {
    // Adds no item, just length, so the next append starts later and a trailing interval is still
    // waited for.
    if (TweenSlot* seq = FindUnstartedSequence(sequence)) seq->duration += std::max(0.0f, seconds);
}

void TweenManager::PrependInterval(TweenKey sequence, float seconds) {
    TweenSlot* seq = FindUnstartedSequence(sequence);
    if (!seq || seconds <= 0) return;
    // The same shift for each item keeps the order sorted. lastItemAt moves along so that a later
    // Join still meets its partner.
    for (SequenceItem& item : seq->items) item.at += seconds;
    seq->lastItemAt += seconds;
    seq->duration += seconds;
}

void TweenManager::InsertCallback(TweenKey sequence, float at, TweenCallback callback) {
    TweenSlot* seq = FindUnstartedSequence(sequence);
    // lastItemAt is left alone, so Join after a callback still refers to the last tween.
    if (!seq || !callback) return;
    SequenceItem item;
    item.at = std::max(0.0f, at);
    item.callback = std::move(callback);
    InsertItem(*seq, std::move(item));
}

void TweenManager::AppendCallback(TweenKey sequence, TweenCallback callback) {
    TweenSlot* seq = FindUnstartedSequence(sequence);
    if (seq) InsertCallback(sequence, float(seq->duration), std::move(callback));
}

// ---------------------------------------------------------------- settings

void TweenManager::SetDelay(TweenKey key, float seconds) {
    if (TweenSlot* s = FindTopLevel(key, "SetDelay")) s->delay = std::max(0.0f, seconds);
}

void TweenManager::SetEase(TweenKey key, EaseFunction ease) {
    // A null ease becomes Linear, since PlayPass calls the pointer without a test.
    if (TweenSlot* s = FindTopLevel(key, "SetEase")) s->ease = ease ? ease : Ease::Linear;
}

void TweenManager::SetLoops(TweenKey key, int count, LoopType type) {
    TweenSlot* s = FindTopLevel(key, "SetLoops");
    if (!s) return;
    if (count == 0 || count < -1) {
        Log::Warning("Tween: loop count " + std::to_string(count) + " is not a count or -1; playing once");
        count = 1;
    }
    s->loops = count;
    s->loopType = type;
}

void TweenManager::SetId(TweenKey key, std::string_view id) {
    if (TweenSlot* s = Find(key)) {
        // The kind decides which id counts. A text left over from before is ignored once a number
        // is set.
        s->idKind = TweenSlot::IdKind::Text;
        s->idText.assign(id);
    }
}

void TweenManager::SetId(TweenKey key, int64_t id) {
    if (TweenSlot* s = Find(key)) {
        s->idKind = TweenSlot::IdKind::Number;
        s->idNumber = id;
    }
}

void TweenManager::SetTarget(TweenKey key, const Object* target) {
    if (TweenSlot* s = Find(key)) {
        s->target = target;
        s->hasTarget = target != nullptr;
    }
}

void TweenManager::SetUpdate(TweenKey key, TweenUpdate update) {
    TweenSlot* s = FindTopLevel(key, "SetUpdate");
    if (!s || s->update == update) return;
    s->update = update;
    StartClock(*s);  // the new clock starts now, by the same rule as creation
}

void TweenManager::SetCallback(TweenKey key, Event event, TweenCallback callback) {
    TweenSlot* s = Find(key);
    if (!s) return;
    switch (event) {
        case Event::Start:
            s->onStart = std::move(callback);
            break;
        case Event::Update:
            s->onUpdate = std::move(callback);
            break;
        case Event::StepComplete:
            s->onStepComplete = std::move(callback);
            break;
        case Event::Complete:
            s->onComplete = std::move(callback);
            break;
        case Event::Kill:
            s->onKill = std::move(callback);
            break;
    }
}

void TweenManager::SetRelative(TweenKey key, bool relative) {
    TweenSlot* s = Find(key);
    if (!s || !s->driver) return;
    // Begin has already fixed the start and end by then.
    if (s->begun) {
        Log::Warning("Tween: SetRelative ignored once the tween has started");
        return;
    }
    s->driver->relative = relative;
}

void TweenManager::SetAdditive(TweenKey key, bool additive) {
    TweenSlot* s = Find(key);
    if (s && s->driver) s->driver->additive = additive;
}

void TweenManager::SetFrom(TweenKey key, const void* value, const void* typeTag) {
    TweenSlot* s = Find(key);
    if (!s || !s->driver) return;
    if (s->begun) {
        Log::Warning("Tween: From ignored once the tween has started");
        return;
    }
    if (!s->driver->SetFrom(value, typeTag)) {
        Log::Error("Tween: From value of another type than the tween's; ignored");
        return;
    }
    // ApplyFrom writes the value at once and may run user code that ends this tween; the scope
    // keeps the slot until the call is over.
    BusyScope busy(*this);
    if (TargetAlive(*s)) s->driver->ApplyFrom();
}

void TweenManager::SetFromNumber(TweenKey key, double value) {
    TweenSlot* s = Find(key);
    if (!s || !s->driver) return;
    if (s->begun) {
        Log::Warning("Tween: From ignored once the tween has started");
        return;
    }
    if (!s->driver->SetFromNumber(value)) {
        Log::Error("Tween: a number as From value of a tween of another type; ignored");
        return;
    }
    BusyScope busy(*this);
    if (TargetAlive(*s)) s->driver->ApplyFrom();
}

// ---------------------------------------------------------------- control

void TweenManager::Pause(TweenKey key) {
    if (TweenSlot* s = FindTopLevel(key, "Pause")) s->paused = true;
}

void TweenManager::Play(TweenKey key) {
    if (TweenSlot* s = FindTopLevel(key, "Play")) s->paused = false;
}

void TweenManager::Restart(TweenKey key) {
    TweenSlot* s = FindTopLevel(key, "Restart");
    if (!s) return;
    BusyScope busy(*this);
    // Called from one of the tween's own callbacks, this stops the interrupted Advance, which
    // would otherwise carry on with its old loop.
    ++s->epoch;
    Rewind(*s);
    // Writing the start values runs setters, and one of them may have killed the tween.
    if (!s->alive) return;
    s->paused = false;
    // The restarted tween is fresh again, so time already passed in this frame or step is not
    // counted.
    StartClock(*s);
}

void TweenManager::Complete(TweenKey key) {
    TweenSlot* s = FindTopLevel(key, "Complete");
    if (!s) return;
    BusyScope busy(*this);
    // An Advance interrupted by this call must not go on afterwards; the one below takes the new
    // epoch and finishes the tween alone.
    ++s->epoch;
    uint64_t serial = s->serial;
    Advance(*s, FinalPosition(*s), true);
    FinishIfDone(*s, serial);
}

void TweenManager::Kill(TweenKey key, bool complete) {
    if (complete) return Complete(key);
    TweenSlot* s = FindTopLevel(key, "Kill");
    if (!s) return;
    BusyScope busy(*this);
    End(*s, true);
}

// ---------------------------------------------------------------- queries

bool TweenManager::IsActive(TweenKey key) const { return Find(key) != nullptr; }

bool TweenManager::IsPlaying(TweenKey key) const {
    const TweenSlot* s = Find(key);
    while (s && s->parent != kNoTween) s = &SlotAt(s->parent);
    // Pausing happens on the outermost sequence, so a child answers for that one. A tween still in
    // its delay counts as playing.
    return s && !s->paused;
}

float TweenManager::Elapsed(TweenKey key) const {
    const TweenSlot* s = Find(key);
    return s ? float(std::max(0.0, s->position - s->delay)) : 0.0f;
}

float TweenManager::Duration(TweenKey key) const {
    const TweenSlot* s = Find(key);
    return s ? float(s->duration) : 0.0f;
}

float TweenManager::TotalDuration(TweenKey key) const {
    const TweenSlot* s = Find(key);
    if (!s) return 0.0f;
    return s->loops < 0 ? std::numeric_limits<float>::infinity() : float(s->duration * s->loops);
}

float TweenManager::ElapsedFraction(TweenKey key) const {
    const TweenSlot* s = Find(key);
    // Without this test a tween of zero length would answer 1 while still in its delay, because
    // Locate calls it finished.
    if (!s || !s->started) return 0.0f;
    return float(Locate(*s, std::max(0.0, s->position - s->delay)).fraction);
}

int TweenManager::CompletedLoops(TweenKey key) const {
    const TweenSlot* s = Find(key);
    return s ? s->completedLoops : 0;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : active_)
        if (index != kNoTween && SlotAt(index).alive) ++n;
    return n;
}

// ---------------------------------------------------------------- many at once

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Holds back compaction, so positions stay valid while callbacks end other tweens. Those are
    // then skipped as holes and not counted.
    BusyScope busy(*this);
    int killed = 0;
    const size_t count = active_.size();  // spares tweens the callbacks create
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = active_[i];
        if (index == kNoTween) continue;
        TweenSlot& s = SlotAt(index);
        if (!s.alive || !match(s)) continue;
        // Counts matches, including a tween that its own onComplete restarts.
        ++killed;
        if (complete) {
            Complete({index, s.serial});
        } else {
            End(s, true);
        }
    }
    return killed;
}

template <class Match>
bool TweenManager::AnyWhere(Match match) const {
    for (uint32_t index : active_)
        if (index != kNoTween && SlotAt(index).alive && match(SlotAt(index))) return true;
    return false;
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return KillWhere([id](const TweenSlot& s) { return s.idKind == TweenSlot::IdKind::Text && s.idText == id; },
                     complete);
}

int TweenManager::KillId(int64_t id, bool complete) {
    return KillWhere([id](const TweenSlot& s) { return s.idKind == TweenSlot::IdKind::Number && s.idNumber == id; },
                     complete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // Null kills nothing; it does not stand for tweens without a target.
    if (!target) return 0;
    return KillWhere([target](const TweenSlot& s) { return s.hasTarget && s.target.Get() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenSlot&) { return true; }, complete);
}

bool TweenManager::IsTweeningId(std::string_view id) const {
    // Paused and delayed tweens match too, as long as they have not ended.
    return AnyWhere([id](const TweenSlot& s) { return s.idKind == TweenSlot::IdKind::Text && s.idText == id; });
}

bool TweenManager::IsTweeningId(int64_t id) const {
    return AnyWhere([id](const TweenSlot& s) { return s.idKind == TweenSlot::IdKind::Number && s.idNumber == id; });
}

bool TweenManager::IsTweeningTarget(const Object* target) const {
    return target && AnyWhere([target](const TweenSlot& s) { return s.hasTarget && s.target.Get() == target; });
}

}  // namespace engine
