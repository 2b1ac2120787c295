/*
 * Feeds pointer and touch events to the input system and checks what Input answers after each
 * frame. Scripted steps are parsed from JSON, handed over as a source and played at their frame
 * number, while touches are queued by hand; in both cases a frame has to run between the event and
 * the check. Two more tests use the script parser alone, for its speed on unordered steps and for
 * its error messages.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// What Input should answer in one frame: the three states of button 0 and the pointer's x.
struct Sample {
    bool held, down, up;
    float x;
};

// The same timeline written in frame order and out of it: steps of one frame keep their order.
TEST(InputTest, ScriptedTimelineDrivesThePointerFrameByFrame) {
    for (const char* text : {R"([
        {"frame": 2, "action": "down", "x": 300, "y": 900},
        {"frame": 3, "action": "move", "x": 200, "y": 600},
        {"frame": 4, "action": "up", "x": 100, "y": 400},
        {"frame": 6, "action": "down", "x": 10, "y": 10},
        {"frame": 6, "action": "up", "x": 10, "y": 10}])",
                             R"([
        {"frame": 6, "action": "down", "x": 10, "y": 10},
        {"frame": 4, "action": "up", "x": 100, "y": 400},
        {"frame": 6, "action": "up", "x": 10, "y": 10},
        {"frame": 2, "action": "down", "x": 300, "y": 900},
        {"frame": 3, "action": "move", "x": 200, "y": 600}])"}) {
    SCOPED_TRACE(text);
    // A new engine for each text, so that the frames count from 1 again and match the rows below.
    Engine engine;
    auto script = std::make_unique<ScriptedInput>();
    std::vector<std::string> errors;
    ASSERT_TRUE(script->LoadText(text, "test", errors));
    engine.System<InputSystem>().AddSource(std::move(script));
    // One row per frame from 1. Frame 1 comes before any step, and frame 5 has none, so the
    // pointer stays at 100. In frame 6 press and release fall together: down and up are both true
    // while held is false.
    const Sample expected[] = {
        {false, false, false, 0}, {true, true, false, 300}, {true, false, false, 200},
        {false, false, true, 100}, {false, false, false, 100}, {false, true, true, 10},
    };
    for (const Sample& s : expected) {
        engine.RunFrame();
        SCOPED_TRACE(Time::frameCount());
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
        EXPECT_EQ(Input::mousePosition().x, s.x);
    }
    }
}

TEST(InputTest, AScriptOutOfFrameOrderLoadsAboutAsFastAsOneInOrder) {
    // Inserting each step in its place made this many steps written backwards take seconds,
    // over ten times the load of the same steps in order.
    constexpr int kSteps = 200000;
    auto load = [](bool backwards) {
        std::string text = "[";
        for (int n = 1; n <= kSteps; ++n) {
            // Backwards, the first step gets frame 200000 and the last gets frame 1.
            int frame = backwards ? kSteps + 1 - n : n;
            text += R"({"frame": )" + std::to_string(frame) + R"(, "action": "move", "x": 1, "y": 1})" +
                    (n < kSteps ? "," : "]");
        }
        ScriptedInput script;
        std::vector<std::string> errors;
        auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(script.LoadText(text, "steps", errors));
        auto took = std::chrono::steady_clock::now() - start;
        // The last frame is the highest one, even when it is written first.
        EXPECT_EQ(script.lastFrame(), uint64_t(kSteps));
        return took;
    };
    auto inOrder = load(false);
    auto backwards = load(true);
    // Measured against the ordered load, so a slow machine slows both sides. The fixed part
    // absorbs jitter when the loads are short: 100 ms in order allows 500 ms backwards.
    EXPECT_LT(backwards, 3 * inOrder + std::chrono::milliseconds(200));
}

TEST(InputTest, BadScriptsAreReportedPerStep) {
    ScriptedInput script;
    std::vector<std::string> errors;
    // The second step has a bad frame and lacks its other fields too, yet there are two errors in
    // all: one per step, and the first does not end the reading.
    EXPECT_FALSE(script.LoadText(R"([{"frame": 1, "action": "jump", "x": 1, "y": 1}, {"frame": "x"}])", "s.json", errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "s.json: /0/action: expected down, move or up, found \"jump\"");
    // Emptied so that the next count covers the unreadable text alone.
    errors.clear();
    EXPECT_FALSE(script.LoadText("[{", "s.json", errors));
    EXPECT_EQ(errors.size(), 1u);
}

TEST(InputTest, TouchPhasesAndTheMultiTouchSwitch) {
    Engine engine;
    engine.System<InputSystem>();
    // 7 and 8 identify the fingers across events, while GetTouch takes a position in the list:
    // finger 7 is at 0 and finger 8 at 1.
    Input::Queue({InputEvent::Type::TouchDown, 7, 0, {5, 5}});
    Input::Queue({InputEvent::Type::TouchDown, 8, 0, {50, 50}});
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Queue({InputEvent::Type::TouchMove, 7, 0, {9, 5}});
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the previous frame: 9 - 5 = 4.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 4);
    // Finger 8 had no event in this frame but is still down.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::Queue({InputEvent::Type::TouchUp, 7, 0, {9, 5}});
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed in the frame that reports its end and is gone one frame
    // later.
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 1);

    Input::SetMultiTouchEnabled(false);
    // Finger 8 is still down, which makes this one the second.
    Input::Queue({InputEvent::Type::TouchDown, 9, 0, {1, 1}});
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 1) << "a second finger is ignored without multi-touch";
    // The switch is set through a static call and not on this engine, so it is turned on again for
    // other tests.
    Input::SetMultiTouchEnabled(true);
}

}  // namespace
