// Holds a loop to a frame rate by sleeping: the window's loop when vertical sync does not hold
// it (no swap control, or a swap that returns at once, as on virtual displays), so a windowed
// game does not spin a core drawing frames nobody sees.
#pragma once

#include <chrono>

namespace engine {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(double framesPerSecond = kDefaultRate);
    void SetRate(double framesPerSecond);
    Clock::duration period() const { return period_; }

    // Once a frame: sleeps what is left of this frame's period. A frame that ran over its period
    // waits nothing and the count starts afresh from it, so a stall is not made up by a burst.
    void Wait();

    static constexpr double kDefaultRate = 60;

private:
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine
