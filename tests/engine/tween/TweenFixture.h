// Shared set-up of the tween tests: a fresh engine on a 64 fps virtual clock, so frame
// deltas (1/64 s) and the times the tests use are exact in binary floating point.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LogCapture.h"

namespace tweentest {

constexpr double kFps = 64;
constexpr float kFrame = 1.0f / 64.0f;

// A component whose float a tween animates (a target that tests destroy).
struct Holder : engine::Component {
    float value = 0;
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.SetClock(std::make_unique<engine::VirtualClock>(kFps)); }
    // The warnings and errors logged so far.
    std::vector<std::string> logged() const { return log_.AtLeast(engine::Log::Level::Warning); }
    void Frames(int n) { engine.RunFrames(n); }
    // A linear float tween on `value` (the most common shape in these tests).
    engine::Tween Linear(float* value, float end, float duration) {
        return engine::Tweens::FloatTo(value, end, duration).SetEase(engine::Ease::Linear);
    }

    engine::Engine engine;
    kbtest::LogCapture log_;
};

}  // namespace tweentest
