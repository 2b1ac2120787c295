/*
 * Paces a loop against a steady-clock deadline that is moved on by one period at a time.
 */
#include "engine/platform/FrameLimiter.h"

#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(double framesPerSecond) { SetRate(framesPerSecond); }

void FrameLimiter::SetRate(double framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = kDefaultRate;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

void FrameLimiter::Wait() {
    Clock::time_point now = Clock::now();
    if (!started_ || now >= next_) {
        started_ = true;
        next_ = now + period_;
        return;
    }
    std::this_thread::sleep_until(next_);
    // Stepping from the deadline and not from the wake-up time keeps sleep overshoot from adding
    // up.
    next_ += period_;
}

}  // namespace engine
