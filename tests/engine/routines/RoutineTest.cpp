/*
 * Runs coroutines owned by one component and checks the exact frame and phase in which each wait
 * resumes. StartRoutine executes the body at once up to its first wait, before any frame has run;
 * RunFrame then carries it on. The coroutines leave traces in the Runner's log, steps and alive
 * fields, which the tests compare after a set number of frames. Each test gets a new engine and
 * Runner, so frame numbers start from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    int steps = 0;
    bool flag = false;

    // Tags the entry with the current frame, as in "frame@1"; whatever is noted before the first
    // RunFrame gets @0.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine Frames() {
        Note("start");
        co_await NextFrame();
        Note("frame");
        co_await EndOfFrame();
        Note("end");
        co_await NextFrame();
        Note("frame2");
    }
    Routine Scaled(float s) {
        co_await WaitSeconds(s);
        Note("scaled");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        Note("real");
    }
    Routine Fixed() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFixedStep();
            ++steps;
        }
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        Note("until");
    }
    Routine Child() {
        Note("child");
        co_await NextFrame();
        Note("child-done");
    }
    Routine Parent() {
        Note("parent");
        co_await Child();
        Note("parent-after");
    }
    // Chains a few levels deep, children that end at once, and frames that count their end.
    struct Alive {
        // Counts coroutine bodies that still hold their locals. The destructor runs when a routine
        // ends and also when it is destroyed while suspended, so a count of 0 shows that a stopped
        // chain was really released.
        int* count;
        explicit Alive(int* c) : count(c) { ++*count; }
        ~Alive() { --*count; }
    };
    int alive = 0;
    Routine Immediate() {
        ++steps;
        co_return;
    }
    Routine ManyImmediate(int n) {
        for (int i = 0; i < n; ++i) co_await Immediate();
        Note("many");
    }
    Routine Grandchild() {
        Alive a(&alive);
        co_await NextFrame();
        Note("grandchild");
    }
    Routine Middle() {
        Alive a(&alive);
        co_await Grandchild();
        Note("middle");
    }
    Routine Top() {
        Alive a(&alive);
        co_await Middle();
        co_await Immediate();
        Note("top");
        co_await Middle();
        Note("top2");
    }
    Routine Forever() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    // Set by the test from what StartRoutine returns, which is after the body has run to its first
    // wait. StopsItself therefore waits a frame before using it.
    RoutineHandle self;
    Routine StopsItself() {
        co_await NextFrame();
        ++steps;
        StopRoutine(self);
        co_await NextFrame();
        ++steps;  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this one calls
    // into it.
    Runner* runner = engine.CreateObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, FrameAndEndOfFrameWaitsResumeAtTheirPhase) {
    runner->StartRoutine(runner->Frames());
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start@0", "frame@1", "end@1", "frame2@2"}));
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Time::SetTimeScale(0.5f);
    runner->StartRoutine(runner->Scaled(0.5f));
    runner->StartRoutine(runner->Real(0.5f));
    // At 1/60 s a frame the real wait of 0.5 s ends on frame 30. At half speed the scaled one
    // needs a full real second, so it ends on frame 60, within the 62 frames run in all.
    engine.RunFrames(31);  // 31/60 real seconds, 15.5/60 game seconds
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real@30"}));
    engine.RunFrames(31);
    EXPECT_EQ(runner->log.size(), 2u);
    EXPECT_EQ(runner->log[1], "scaled@60");
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
    runner->StartRoutine(runner->Scaled(0));
    // Even a wait of zero suspends, so StartRoutine returns before the note is made.
    EXPECT_TRUE(runner->log.empty());
    engine.RunFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"scaled@1"}));
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerStep) {
    Time::SetFixedDeltaTime(1.0f / 120.0f);  // two steps per 60 fps frame
    runner->StartRoutine(runner->Fixed());
    engine.RunFrame();
    EXPECT_EQ(runner->steps, 2);
    engine.RunFrame();
    // The first frame's two steps serve two of the three waits; the next frame's first step serves
    // the last, and its second step finds the routine ended.
    EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineTest, WaitUntilTestsThePredicateEachFrame) {
    runner->StartRoutine(runner->Until());
    engine.RunFrames(3);
    EXPECT_TRUE(runner->log.empty());
    runner->flag = true;
    engine.RunFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until@4"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    runner->StartRoutine(runner->Parent());
    // The child starts inside the parent's co_await, without a frame in between.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent@0", "child@0"}));
    engine.RunFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent@0", "child@0", "child-done@1", "parent-after@1"}));
}

TEST_F(RoutineTest, EndedChildrenHandBackToTheirCallersUpTheChain) {
    // A grandchild's end resumes the middle routine, whose end resumes the top one, which runs
    // on through a child that ends at once, in the same frame.
    RoutineHandle top = runner->StartRoutine(runner->Top());
    // Starting Top runs straight down through Middle to Grandchild's wait, so all three bodies are
    // alive before any frame.
    EXPECT_EQ(runner->alive, 3);
    engine.RunFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"grandchild@1", "middle@1", "top@1"}));
    EXPECT_EQ(runner->steps, 1);
    // The first Middle and Grandchild have ended, leaving 1; Top's second call to Middle brings
    // the count back to 3.
    EXPECT_EQ(runner->alive, 3) << "the second chain waits";
    // Stopping the root while its grandchild waits ends the whole chain.
    runner->StopRoutine(top);
    EXPECT_EQ(runner->alive, 0);
    engine.RunFrame();
    EXPECT_EQ(runner->log.size(), 3u);

    // Children that end at once, many in a row, neither wait a frame nor pile up on the stack.
    runner->StartRoutine(runner->ManyImmediate(200000));
    // All 200000 children finish within StartRoutine; the 1 is the Immediate that Top awaited
    // earlier.
    EXPECT_EQ(runner->steps, 1 + 200000);
    EXPECT_EQ(runner->log.back(), "many@2");
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndTheOwnersRoutines) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    engine.RunFrames(2);
    // One step comes from StartRoutine and one from each of the two frames.
    EXPECT_EQ(runner->steps, 3);
    runner->sceneObject()->SetActive(false);
    // Deactivation ends the routine at once, with no frame needed.
    EXPECT_FALSE(engine.routines().IsRunning(h));
    runner->sceneObject()->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(runner->steps, 3) << "re-activation does not restart routines";

    runner->StartRoutine(runner->Forever());
    EXPECT_EQ(engine.routines().ActiveCount(), 1u);
    engine.Destroy(runner->sceneObject());
    engine.RunFrame();
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->sceneObject()->SetActive(false);
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    EXPECT_FALSE(h.IsValid());
    // A refused routine must not run even to its first wait, which would have made this 1.
    EXPECT_EQ(runner->steps, 0);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndStaleHandlesAreHarmless) {
    runner->self = runner->StartRoutine(runner->StopsItself());
    // A copy taken before the routine ends, to be used once its slot belongs to another.
    RoutineHandle stale = runner->self;
    engine.RunFrames(3);
    EXPECT_EQ(runner->steps, 1);
    EXPECT_FALSE(engine.routines().IsRunning(stale));
    RoutineHandle next = runner->StartRoutine(runner->Forever());  // reuses the slot
    // A handle that was no more than a slot number would stop the new routine here.
    runner->StopRoutine(stale);
    EXPECT_TRUE(engine.routines().IsRunning(next));
}

}  // namespace
