/*
 * Steps coroutines from one wait to the next. Start puts a routine in a slot and resumes it; when
 * it awaits something, SuspendRoutine finds the scheduler through gCurrent, and Suspend records in
 * the task what it waits for. The phase methods later scan the slots and resume the tasks that are
 * due. Epochs and frame numbers keep a task from being resumed twice in one pass, and generations
 * tell a reused slot from the task that held it before.
 */
#include "engine/routines/RoutineScheduler.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* gCurrent = nullptr;
}

namespace detail {
void SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx) {
    assert(gCurrent && "a routine waited outside the frame loop's scheduler");
    gCurrent->Suspend(h, kind, seconds, pred, ctx);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler() {
    tasks_.reserve(256);
    free_.reserve(256);
    gCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, SceneObject* ownerObject) {
    if (!routine.IsValid() || routine.IsDone()) return {};
    gCurrent = this;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(tasks_.size());
        tasks_.emplace_back();
    }
    Task& t = tasks_[index];
    t.root = std::move(routine);
    t.root.handle().promise().task = index;
    t.leaf = t.root.handle();
    t.owner = owner;
    t.ownerObject = ownerObject;
    t.kind = WaitKind::None;
    t.alive = true;
    t.stopRequested = false;
    ++activeCount_;
    // Taken before Resume, which may free the slot and raise its generation; a routine that ends
    // at once thus returns a handle that is already stale.
    RoutineHandle handle{index, t.generation};
    Resume(index);
    return handle;
}

void RoutineScheduler::Suspend(Routine::Handle leaf, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx) {
    uint32_t index = leaf.promise().task;
    assert(index < tasks_.size() && tasks_[index].alive);
    Task& t = tasks_[index];
    const TimeState& time = Time::State();
    t.leaf = leaf;
    t.kind = kind;
    // A phase raises epoch_ first and takes tasks with a lower epoch: in phase 8, a task that
    // waited at 7 runs, and one that waits again during the phase carries 8 and is passed over.
    t.epoch = epoch_;
    t.afterFrame = time.frameCount;
    t.pred = pred;
    t.predCtx = ctx;
    if (kind == WaitKind::ScaledSeconds) t.wakeTime = time.time + seconds;
    if (kind == WaitKind::RealSeconds) t.wakeTime = time.unscaledTime + seconds;
}

inline void RoutineScheduler::Resume(uint32_t index) {
    Task* t = &tasks_[index];
    t->running = true;
    // Suspend overwrites this during the resume; if it is still None afterwards, the leaf ended
    // instead of waiting.
    t->kind = WaitKind::None;
    Routine::Handle leaf = t->leaf;
    leaf.resume();
    t = &tasks_[index];  // tasks_ may have grown during the resume
    // Most resumes end waiting for a frame phase; the rest ended the leaf routine.
    if (t->kind == WaitKind::None && !t->stopRequested) [[unlikely]]
        t = &ResumeCallers(index, leaf);
    // Cleared before Free, which would otherwise just set stopRequested again and leave the slot
    // taken.
    t->running = false;
    // Not waiting and not stopped: the root ended.
    if (t->stopRequested || t->kind == WaitKind::None) Free(index);
}

// The ended routine's caller goes on from here rather than from the routine's end (no transfer
// from one routine straight into another), and so on up while each one ends in turn.
inline RoutineScheduler::Task& RoutineScheduler::ResumeCallers(uint32_t index, Routine::Handle ended) {
    Task* t = &tasks_[index];
    // If A awaits B and B awaits C, the end of C resumes B, and A follows if B ends too. The
    // continuation is read before the caller runs, since the caller may then destroy the ended
    // routine's frame.
    for (Routine::Handle caller = ended.promise().continuation; caller; caller = caller.promise().continuation) {
        t->leaf = caller;
        caller.resume();
        t = &tasks_[index];
        if (t->kind != WaitKind::None || t->stopRequested) break;
    }
    return *t;
}

void RoutineScheduler::Free(uint32_t index) {
    Task& t = tasks_[index];
    if (!t.alive) return;
    // A coroutine can't be destroyed while it executes, so the stop is noted and Resume frees the
    // task once control is back.
    if (t.running) {
        t.stopRequested = true;
        return;
    }
    t.alive = false;
    t.kind = WaitKind::None;
    ++t.generation;
    t.owner = nullptr;
    t.ownerObject = nullptr;
    Routine dying = std::move(t.root);  // destroying the frame may stop other tasks: do it last
    free_.push_back(index);
    --activeCount_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Free(handle.index);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.index < tasks_.size() && tasks_[handle.index].alive &&
           tasks_[handle.index].generation == handle.generation && !tasks_[handle.index].stopRequested;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Ownerless tasks store null, so a null argument would match all of them.
    if (!owner) return;
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].alive && tasks_[i].owner == owner) Free(i);
}

void RoutineScheduler::StopAllOf(const SceneObject* ownerObject) {
    if (!ownerObject) return;
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].alive && tasks_[i].ownerObject == ownerObject) Free(i);
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].alive) Free(i);
}

template <class Ready>
void RoutineScheduler::RunPhase(WaitKind kind, Ready ready) {
    gCurrent = this;
    uint64_t phaseEpoch = ++epoch_;
    // Tasks that start or re-wait during this phase carry the new epoch and wait for the next.
    for (uint32_t i = 0; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        if (!t.alive || t.kind != kind || t.epoch >= phaseEpoch || t.running) continue;
        if (!ready(t)) continue;
        Resume(i);
    }
}

// The frame number isn't tested here, so a routine that waits again in one step resumes in the
// next, even within the same frame.
void RoutineScheduler::RunFixedStep() {
    RunPhase(WaitKind::NextFixedStep, [](const Task&) { return true; });
}

void RoutineScheduler::RunFrame(uint64_t frame, double scaledTime, double realTime) {
    gCurrent = this;
    uint64_t phaseEpoch = ++epoch_;
    for (uint32_t i = 0; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        // A wait begun in frame 10 is resumed in frame 11 at the earliest, even if it began before
        // this walk, in a fixed step or an update.
        if (!t.alive || t.running || t.epoch >= phaseEpoch || t.afterFrame >= frame) continue;
        bool ready = false;
        switch (t.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = scaledTime >= t.wakeTime; break;
            case WaitKind::RealSeconds: ready = realTime >= t.wakeTime; break;
            case WaitKind::Until: ready = t.pred(t.predCtx); break;
            default: break;
        }
        if (ready) Resume(i);
    }
}

void RoutineScheduler::RunEndOfFrame() {
    RunPhase(WaitKind::EndOfFrame, [](const Task&) { return true; });
}

}  // namespace engine
