/*
 * Plays tween sequences frame by frame on the fixture's 64 fps clock and compares the animated
 * floats, and a log of callbacks, with times worked out by hand. A test builds a sequence, runs
 * some frames and reads the locals that the tweens write through pointers or lambdas. Those locals
 * have to outlive the frames that are run. The cases go from placing children on the timeline to
 * loops, completing, killing, destroyed targets, nesting and the calls a sequence refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Holder;

namespace {

class TweenSequenceTest : public tweentest::TweenFixture {
protected:
    // A callback that notes "name@frame".
    TweenCallback Note(const char* name) {
        // The frame number is read when the callback runs, not when Note is called. The lambda
        // keeps just the pointer, so name must outlive it; the tests pass string literals.
        return [this, name] { events.push_back(std::string(name) + "@" + std::to_string(Time::frameCount())); };
    }
    std::vector<std::string> events;
};

// Every time below is a whole number of 1/64 s frames; something placed at time x on a
// sequence made before frame 1 happens in frame max(1, 64 x).
TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    float a = 0, b = 0, c = 0, d = 0;
    TweenSequence seq = Tweens::Sequence();
    // A runs 0 to 0.25 s and B joins at A's start. The interval moves the end to 0.5 s, where the
    // callback sits. C (0.125 to 0.25 s) and "early" go in at fixed times and leave the end alone.
    // D is appended at 0.5 s, waits 0.125 s and runs 0.625 to 0.875 s.
    seq.Append(Linear(&a, 1, 0.25f).OnStart(Note("A start")).OnComplete(Note("A end")))
        .Join(Linear(&b, 1, 0.125f).OnStart(Note("B start")).OnComplete(Note("B end")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"))
        .Insert(0.125f, Linear(&c, 1, 0.125f).OnStart(Note("C start")).OnComplete(Note("C end")))
        .InsertCallback(0.0625f, Note("early"))
        .Append(Linear(&d, 1, 0.25f).SetDelay(0.125f).OnStart(Note("D start")).OnComplete(Note("D end")))
        .OnComplete(Note("sequence end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.875f);
    // Frame 12 is 0.1875 s: A is at 0.1875 / 0.25 = 0.75, and C is 0.0625 s into its 0.125 s.
    Frames(12);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(d, 0.0f);
    Frames(52);
    // Order within a frame counts too: B was added before C, so its end comes before C's start at
    // frame 8, and the sequence reports its own end after D's.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A start@1", "B start@1", "early@4", "B end@8", "C start@8", "A end@16",
                                        "C end@16", "callback@32", "D start@40", "D end@56", "sequence end@56"}));
    EXPECT_EQ(d, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, PrependIntervalMovesEverythingLater) {
    float a = 0;
    // The interval is added last but goes in front, so A moves from 0 to 0.25 s, frame 16. At
    // frame 20 it is 4 of its 8 frames in.
    TweenSequence seq =
        Tweens::Sequence().Append(Linear(&a, 1, 0.125f).OnStart(Note("A start"))).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.375f);
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@16"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenSequenceTest, EachChildReadsItsStartWhenItStarts) {
    // The jump slow motion: down to 0, then back up from wherever the first one left it.
    float v = 0.75f;
    Tweens::Sequence().Append(Linear(&v, 0, 0.25f)).Append(Linear(&v, 1, 0.25f)).SetUpdate(TweenUpdate::Real);
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.375f);
    // Frame 24 is half way through the second child, which starts from 0 and so gives 0.5. Had it
    // read its start when it was built, it would run from 0.75 and give 0.875.
    Frames(16);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenSequenceTest, CompletePlaysOutTheRestInOrder) {
    float v = 0;
    TweenSequence seq = Tweens::Sequence()
                            .Append(Linear(&v, 1, 0.25f).OnComplete(Note("first")))
                            .AppendCallback(Note("between"))
                            .Append(Linear(&v, 2, 0.25f).SetRelative().OnStart(Note("second")))
                            .OnComplete(Note("done"))
                            .OnKill(Note("killed"));
    // No frame has run yet, so the whole timeline plays inside this call and the events are
    // stamped with frame 0.
    seq.Complete();
    EXPECT_EQ(v, 3.0f) << "the relative child read the first one's end";
    // OnKill also runs when a sequence ends by completing, after OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"first@0", "between@0", "second@0", "done@0", "killed@0"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsPutChildrenBackToTheirStarts) {
    float x = 0, y = 0;
    int steps = 0, yStarts = 0;
    Tweens::Sequence()
        .Append(Linear(&x, 1, 0.125f))
        .Append(Linear(&y, 1, 0.125f).OnStart([&] { ++yStarts; }))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // A loop lasts 0.25 s, 16 frames.
    Frames(17);  // one frame into the second loop
    EXPECT_FLOAT_EQ(x, 0.125f);
    EXPECT_EQ(y, 0.0f) << "rewound at the loop's start, not left at its end until reached";
    EXPECT_EQ(steps, 1);
    Frames(31);
    EXPECT_EQ(steps, 3);
    // A child's OnStart runs again in each loop of its sequence.
    EXPECT_EQ(yStarts, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenSequenceTest, YoyoPlaysTheTimelineBackAndPassesCallbacksBothWays) {
    float v = 0;
    int passes = 0, completes = 0;
    Tweens::Sequence()
        .Append(Linear(&v, 1, 0.25f))
        .InsertCallback(0.125f, [&] { ++passes; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    std::vector<float> seen;
    // Samples fall on frames 8, 16, 24 and 32. The callback at 0.125 s is passed on frame 8 going
    // forward and on frame 24 going back, hence two passes.
    for (int i = 0; i < 4; ++i) {
        Frames(8);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, EndlessRealTimeLoopGoesOnWhileTheGameIsPaused) {
    // The tap-zone pulse: fade in over 0.5 s, hold 1 s, fade out over 0.5 s, forever.
    float alpha = 0;
    // The second child's delay serves as the hold, and it counts towards the loop's length: 0.5 +
    // 1 + 0.5 = 2 s, or 128 frames.
    TweenSequence seq = Tweens::Sequence()
                            .Append(Linear(&alpha, 1, 0.5f))
                            .Append(Linear(&alpha, 0, 0.5f).SetDelay(1))
                            .SetLoops(-1)
                            .SetUpdate(TweenUpdate::Real);
    Time::SetTimeScale(0);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    // Frame 112 is 1.75 s, half way down the fade-out; frame 144 is 0.25 s into the second loop;
    // frame 288 is 0.5 s into the third, so two loops are complete.
    const std::pair<int, float> samples[] = {{16, 0.5f}, {64, 1.0f}, {112, 0.5f}, {144, 0.5f}, {256 + 32, 1.0f}};
    int frame = 0;
    for (auto [at, expected] : samples) {
        // Sample frames count from the start, so just the difference is run.
        Frames(at - frame);
        frame = at;
        EXPECT_FLOAT_EQ(alpha, expected) << "at frame " << at;
    }
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(seq.CompletedLoops(), 2);
}

TEST_F(TweenSequenceTest, KillingASequenceEndsItsChildrenQuietly) {
    float a = 0, b = 0;
    int childCallbacks = 0, kills = 0;
    Tween first = Linear(&a, 1, 0.25f).OnKill([&] { ++childCallbacks; });
    Tween second = Linear(&b, 1, 0.25f).OnStart([&] { ++childCallbacks; });
    Tweens::Sequence().Append(first).Append(second).SetId("popup").OnKill([&] { ++kills; });
    Frames(8);
    EXPECT_TRUE(first.IsActive());
    // The count is 1 because the children end with their sequence and are not counted.
    EXPECT_EQ(Tweens::Kill("popup"), 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Frames(32);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    // Neither the first child's OnKill nor the second's OnStart ran.
    EXPECT_EQ(childCallbacks, 0);
}

TEST_F(TweenSequenceTest, DestroyedTargetsInsideAndOnASequence) {
    // A child whose target dies goes quiet; the rest of its sequence plays on.
    SceneObject* o = engine.CreateObject("o");
    Holder* h = o->AddComponent<Holder>();
    int sets = 0;
    auto set = [h, &sets](float x) {
        h->value = x;
        ++sets;
    };
    // The child keeps its 0.25 s on the timeline even after its target is gone, so "after" still
    // comes on frame 16.
    Tweens::Sequence()
        .Append(Tweens::To([h] { return h->value; }, set, 1.0f, 0.25f).SetTarget(h))
        .AppendCallback(Note("after"));
    // A sequence whose own target dies ends silently, its children with it.
    SceneObject* o2 = engine.CreateObject("o2");
    float v = 0;
    Tweens::Sequence().Append(Linear(&v, 1, 0.25f)).OnComplete(Note("never")).OnKill(Note("never")).SetTarget(o2);
    Frames(4);
    engine.Destroy(o);
    engine.Destroy(o2);
    // Tweens still step in the frame that carries out the destruction, so the values to compare
    // with are taken after it.
    Frames(1);
    int setsBefore = sets;
    float vBefore = v;
    Frames(20);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(v, vBefore);
    EXPECT_EQ(events, (std::vector<std::string>{"after@16"}));
}

TEST_F(TweenSequenceTest, SequenceNestedInASequencePlaysOnItsTimeline) {
    float a = 0, b = 0;
    TweenSequence inner = Tweens::Sequence().AppendInterval(0.125f).Append(Linear(&a, 1, 0.125f));
    TweenSequence outer =
        Tweens::Sequence().Append(inner).Append(Linear(&b, 1, 0.125f)).SetLoops(2).OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.375f);
    // One outer loop is 24 frames. Frame 12 is 0.1875 s, half way through a's part after the inner
    // interval; frame 20 is half way through b's.
    Frames(12);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(8);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Frames(16);  // the second loop plays the nested one again
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Frame 36 is 12 frames into the second loop, and b has been put back to its start.
    EXPECT_EQ(b, 0.0f);
    Frames(16);
    EXPECT_EQ(events, (std::vector<std::string>{"outer@48"}));
}

TEST_F(TweenSequenceTest, BuildingRulesAreEnforcedWithALogLine) {
    float a = 0, b = 0;
    Tween child = Linear(&a, 1, 0.25f);
    TweenSequence seq = Tweens::Sequence().Append(child);
    seq.Append(child);  // a second time
    child.SetDelay(1);  // timing now belongs to the sequence
    TweenSequence outer = Tweens::Sequence().Append(seq);
    seq.AppendInterval(1);  // its place in the outer one is already set
    Frames(1);
    Tween late = Linear(&b, 1, 0.25f);
    outer.Append(late);  // after the sequence's first step
    // One line for each refused call: the second Append, the SetDelay, the AppendInterval and the
    // late Append.
    EXPECT_EQ(logged().size(), 4u);
    // None of the refused calls changed the length.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.25f);
    Frames(16);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(late.IsActive()) << "a refused tween still runs on its own";
    EXPECT_EQ(b, 1.0f);
}

}  // namespace
