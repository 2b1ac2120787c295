// Timed routines on C++20 coroutines. A routine is a function returning engine::Routine;
// a component starts it with StartRoutine. Inside it, co_await one of the awaitables below,
// or another Routine (which runs to its end before the caller goes on).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return index != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // A finished routine stays suspended at its end; the scheduler then resumes its caller.
    // No awaiter here returns a handle: that transfer compiles to tail calls, which not every
    // target runs.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        bool await_suspend(Handle) noexcept { return true; }
        void await_resume() noexcept {}
    };

    struct promise_type {
        Handle continuation;
        uint32_t task = UINT32_MAX;  // scheduler task this frame runs in

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine inside another runs it at once, inside the caller's task, up to its
    // first wait: one that ends before lets the caller go straight on; otherwise the caller
    // waits, and the scheduler resumes it when the child ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().task = parent.promise().task;
        handle_.resume();
        return !handle_.done();
    }
    void await_resume() const noexcept {}

private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for; the scheduler resumes it at the matching frame phase.
enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, NextFixedStep, ScaledSeconds, RealSeconds, Until };

namespace detail {
void SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, WaitKind::NextFrame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, WaitKind::EndOfFrame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::NextFixedStep, 0, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of game (scaled) time; resumes on a later frame, never the same one.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::ScaledSeconds, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::RealSeconds, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, tested once per frame after the updates. The predicate
// lives in the routine's frame, so waiting allocates nothing.
template <class Pred>
struct WaitUntil {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    Pred pred;
    bool await_ready() { return pred(); }
    void await_suspend(Routine::Handle h) {
        detail::SuspendRoutine(h, WaitKind::Until, 0, &Test, this);
    }
    void await_resume() const noexcept {}
    static bool Test(void* self) { return static_cast<WaitUntil*>(self)->pred(); }
};

}  // namespace engine
