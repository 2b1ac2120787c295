// Where the frame loop gets its deltas from. Headless runs and tests use the virtual clock
// (a fixed delta per frame), so the same seed and input give the same run every time.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since the previous call (the first call returns 0).
    virtual double NextFrameDelta() = 0;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double framesPerSecond = 60.0) : delta_(1.0 / framesPerSecond) {}
    double NextFrameDelta() override { return delta_; }
    void SetFramesPerSecond(double fps) { delta_ = 1.0 / fps; }

private:
    double delta_;
};

class RealClock final : public Clock {
public:
    double NextFrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        double d = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
        started_ = true;
        last_ = now;
        return d;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
