// Runs the started routines: keeps one task per started routine, resumes each at the frame
// phase it waits for, and stops tasks with their owner. Tasks live in a slot array, so
// resuming and re-waiting allocate nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class SceneObject;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine at once until its first wait. The owner may be null (engine tasks).
    RoutineHandle Start(Routine routine, Component* owner, SceneObject* ownerObject);
    // Ends the routine: at once when it is waiting, at its next wait when it is running.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAllOf(const SceneObject* ownerObject);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t ActiveCount() const { return activeCount_; }

    // Frame phases, called by the frame loop.
    void RunFixedStep();
    void RunFrame(uint64_t frame, double scaledTime, double realTime);
    void RunEndOfFrame();

    // Called from an awaitable inside a running routine.
    void Suspend(Routine::Handle leaf, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx);

private:
    struct Task {
        Routine root;
        Routine::Handle leaf;  // the innermost routine of the task's chain
        Component* owner = nullptr;
        SceneObject* ownerObject = nullptr;
        bool (*pred)(void*) = nullptr;
        void* predCtx = nullptr;
        double wakeTime = 0;
        uint64_t afterFrame = 0;
        uint64_t epoch = 0;
        uint32_t generation = 0;
        WaitKind kind = WaitKind::None;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };

    void Resume(uint32_t index);
    Task& ResumeCallers(uint32_t index, Routine::Handle ended);
    void Free(uint32_t index);
    template <class Ready>
    void RunPhase(WaitKind kind, Ready ready);

    std::vector<Task> tasks_;
    std::vector<uint32_t> free_;
    size_t activeCount_ = 0;
    uint64_t epoch_ = 1;
    uint64_t frame_ = 0;
    double scaledTime_ = 0, realTime_ = 0;
};

}  // namespace engine
