/*
 * Checks single tweens from creation to their end: value types, delays and clocks, loops, killing,
 * destroyed targets, handles and callbacks that change tweens. A test makes a tween, runs whole
 * 1/64 s frames and compares the value it writes with one worked out by hand. The tween itself
 * lives in a pool and runs on even when the returned handle is dropped; a handle merely refers to
 * a slot there. Callbacks count into locals captured by reference, so those locals must last as
 * long as the tween can run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Holder;
using tweentest::kFrame;

namespace {

class TweenTest : public tweentest::TweenFixture {};

// ---------------------------------------------------------------- values and types

TEST_F(TweenTest, FirstStepIsTheFrameAfterCreationAndDefaultEaseIsOutQuad) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::FloatTo(&v, 1, 0.5f).OnComplete([&] { ++completes; });
    EXPECT_EQ(v, 0);
    Frames(1);
    // One frame is 1/32 of the duration, and OutQuad gives 1 - (31/32)^2, about 0.0615.
    EXPECT_FLOAT_EQ(v, Ease::OutQuad(kFrame / 0.5f));
    Frames(15);  // 0.25 s: half way
    EXPECT_FLOAT_EQ(v, 0.75f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.ElapsedFraction(), 0.5f);
    Frames(16);
    EXPECT_EQ(v, 1.0f) << "the end value is written exactly";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // Extra frames show that OnComplete is not called again after the end.
    Frames(5);
    EXPECT_EQ(completes, 1);
}

// Made in OnUpdate of frame N: not advanced in frame N's tween phase, which runs later in
// the same frame, so its time line starts at the game time it was made.
struct Starter : Component {
    float value = 0;
    Tween tween;
    bool made = false;
    void OnUpdate() override {
        // Without this guard each frame would start another tween on the same value.
        if (made) return;
        made = true;
        tween = Tweens::FloatTo(&value, 1, 0.25f).SetEase(Ease::Linear).SetTarget(this);
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameStartsOnTheNext) {
    Starter* s = engine.CreateObject("starter")->AddComponent<Starter>();
    Frames(1);
    ASSERT_TRUE(s->made);
    EXPECT_EQ(s->value, 0.0f);
    // The second frame is the tween's first step: 1/64 s out of 0.25 s, so 1/16.
    Frames(1);
    EXPECT_FLOAT_EQ(s->value, kFrame / 0.25f);
}

TEST_F(TweenTest, AnimatesEveryValueType) {
    int count = 0;
    Vec2 v2{0, 0};
    Color c{0, 0, 0, 0};
    Quat q = Quat::Identity();
    // At a quarter of the time the int tween stands at 2.5, and the setter receives a rounded
    // whole number.
    Tweens::To([&] { return count; }, [&](int x) { count = x; }, 10, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, -4}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 0.5f, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const Quat& x) { q = x; }, Quat::AngleAxis(90, Vec3::Up()), 0.5f)
        .SetEase(Ease::Linear);
    Frames(8);  // a quarter of the way
    EXPECT_EQ(count, 3) << "2.5 rounds away from zero";
    EXPECT_FLOAT_EQ(v2.x, 0.5f);
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    // A quarter of 90 degrees is 22.5.
    EXPECT_NEAR(Angle(Quat::Identity(), q), 22.5f, 1e-3f) << "slerp moves at a constant angular speed";
    Frames(24);
    EXPECT_EQ(count, 10);
    // Rotations are compared by the angle between them, since q and -q stand for the same
    // rotation.
    EXPECT_NEAR(Angle(q, Quat::AngleAxis(90, Vec3::Up())), 0.0f, 1e-2f);
}

TEST_F(TweenTest, RelativeFromAndAdditive) {
    float rel = 1;
    Linear(&rel, 2, 0.25f).SetRelative().SetDelay(0.125f);
    // The tween reads 5 when its delay ends and adds 2, which gives the 7 checked below; a start
    // read at creation would give 3.
    rel = 5;  // read when the delay ends, not at creation
    float from = 7;
    Linear(&from, 1, 0.25f).From(3).SetDelay(0.25f);
    EXPECT_EQ(from, 3) << "the From value is written at once, before the delay";

    // Two additive moves and a direct write on the same value all add up.
    float sum = 10;
    // An additive tween adds what has changed since its last step instead of writing an absolute
    // value, so the two don't overwrite each other.
    Linear(&sum, 1, 0.25f).SetRelative().SetAdditive();
    Linear(&sum, 2, 0.5f).SetRelative().SetAdditive();
    Frames(4);
    // A write between steps survives as well: 10 + 1 + 2 + 100 = 113. A plain tween would replace
    // it at its next step.
    sum += 100;
    Frames(60);
    EXPECT_EQ(rel, 7);
    EXPECT_EQ(from, 1);
    EXPECT_NEAR(sum, 113, 1e-4f);
}

TEST_F(TweenTest, FromOfAnotherTypeIsRefusedWithALogLine) {
    Vec3 p{1, 2, 3};
    // The tween animates a Vec3, so a float From does not fit: the value is not written and one
    // line is logged.
    Tween t = Tweens::To([&] { return p; }, [&](const Vec3& x) { p = x; }, Vec3{}, 0.25f).From(4.0f);
    EXPECT_EQ(p, (Vec3{1, 2, 3}));
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("From"), std::string::npos);
    Frames(20);
    EXPECT_EQ(p, Vec3{}) << "the tween itself still runs";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TransformShortcuts) {
    SceneObject* parent = engine.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    SceneObject* o = engine.CreateObject("o", parent);
    Transform& t = o->transform();
    // MoveTo works in world space. The object starts at world x 10 through its parent, so half way
    // to 20 it is at 15, which is 5 in local space.
    Tweens::MoveTo(t, {20, 4, 0}, 0.25f).SetEase(Ease::Linear);
    Tweens::ScaleTo(t, 2.0f, 0.25f).SetEase(Ease::Linear);
    // 1080 degrees is the same rotation as 0, so blending rotations directly would not move at
    // all. Blending the angles gives 270 at a quarter of the time.
    Tweens::LocalEulerTo(t, {0, 0, 1080}, 0.5f).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_NEAR(t.position().x, 15, 1e-4f);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(t.localScale().y, 1.5f);
    // 270 degrees into a three-turn spin (Euler angles pass through every angle).
    EXPECT_NEAR(Angle(t.localRotation(), Quat::AngleAxis(270, Vec3::Forward())), 0.0f, 0.05f);
    Frames(8);
    EXPECT_NEAR(t.position().x, 20, 1e-4f);
    EXPECT_NEAR(t.position().y, 4, 1e-4f);
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(Tweens::IsTweeningTarget(o)) << "the spin is still running, targeting the object";
    // Move and scale ended at 0.25 s, so the spin is the one tween left to count. It is found
    // through the transform as well as through the object.
    EXPECT_EQ(Tweens::KillTarget(t), 1);
}

// ---------------------------------------------------------------- clocks

struct ClockCase {
    TweenUpdate update;
    float timeScale;
    bool started;
    float value;  // after 0.75 s of real time, delay 0.25 s, linear over 0.5 s
};

// At half speed 0.75 s of real time is 0.375 s of scaled time; less the 0.25 s delay, 0.125 s of
// the 0.5 s has played, which gives 0.25. At scale 0 a scaled tween never leaves its delay, while
// a real-time one is unaffected.
TEST_F(TweenTest, DelaysAndDurationsRunOnTheChosenClock) {
    const ClockCase cases[] = {
        {TweenUpdate::Scaled, 1.0f, true, 1.0f},  {TweenUpdate::Scaled, 0.5f, true, 0.25f},
        {TweenUpdate::Scaled, 0.0f, false, 0.0f}, {TweenUpdate::Real, 0.5f, true, 1.0f},
        {TweenUpdate::Real, 0.0f, true, 1.0f},
    };
    for (const ClockCase& c : cases) {
        float v = 0;
        bool started = false;
        Time::SetTimeScale(c.timeScale);
        Tween t = Linear(&v, 1, 0.5f).SetDelay(0.25f).SetUpdate(c.update).OnStart([&] { started = true; });
        Frames(48);
        SCOPED_TRACE(testing::Message() << "update " << int(c.update) << ", time scale " << c.timeScale);
        EXPECT_EQ(started, c.started);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(t.IsActive(), c.value < 1.0f);
        // Some cases leave the tween running, and it writes to v and started, which go out of
        // scope at the end of this pass.
        t.Kill();
    }
}

TEST_F(TweenTest, FixedTweensAdvanceOncePerFixedStep) {
    Time::SetFixedDeltaTime(1.0f / 32.0f);  // one step every second frame
    float v = 0;
    Linear(&v, 1, 0.5f).SetUpdate(TweenUpdate::Fixed);
    Frames(10);
    // Ten frames hold 5 steps, and each is 1/32 s out of 0.5 s, or 1/16.
    EXPECT_FLOAT_EQ(v, 5.0f / 16.0f);
    Time::SetTimeScale(0.5f);  // steps come every fourth frame
    Frames(8);
    // Eight more frames at half speed hold 2 steps.
    EXPECT_FLOAT_EQ(v, 7.0f / 16.0f);
}

// Made inside a physics step: the first advance is the next step, not the current one.
struct StepStarter : Component {
    float value = 0;
    int steps = 0;
    void OnPhysicsStep() override {
        // The counter goes up on each step, but just the first one makes a tween.
        if (steps++ == 0)
            Tweens::FloatTo(&value, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed).SetTarget(this);
    }
};

TEST_F(TweenTest, FixedTweenMadeInAPhysicsStepStartsOnTheNextStep) {
    Time::SetFixedDeltaTime(1.0f / 64.0f);
    StepStarter* s = engine.CreateObject("s")->AddComponent<StepStarter>();
    Frames(2);  // OnStart on frame 1, so physics steps begin on frame 1 as well
    EXPECT_EQ(s->steps, 2);
    EXPECT_FLOAT_EQ(s->value, 1.0f / 32.0f) << "advanced by the second step only";
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, YoyoLoopsPlayBackAndForthAndEndWhereTheCountSays) {
    // The coin-counter pulse: up and down twice, 0.125 s each way.
    float v = 1;
    int steps = 0, completes = 0;
    // Each loop takes 8 frames, so 4 frames reach the middle in either direction. With an even
    // count the last loop runs backward and the value ends where it began.
    Linear(&v, 1.5f, 0.125f).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    std::vector<float> ends;
    for (int i = 0; i < 4; ++i) {
        Frames(4);
        EXPECT_FLOAT_EQ(v, 1.25f) << "loop " << i << " passes the middle";
        Frames(4);
        ends.push_back(v);
    }
    EXPECT_EQ(ends, (std::vector<float>{1.5f, 1.0f, 1.5f, 1.0f}));
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
    float restart = 0, incremental = 0;
    Linear(&restart, 1, 0.125f).SetLoops(3, LoopType::Restart);
    Linear(&incremental, 1, 0.125f).SetLoops(3, LoopType::Incremental);
    Frames(12);  // half way through the second loop
    EXPECT_FLOAT_EQ(restart, 0.5f);
    // An incremental loop starts from the end of the one before: 1 from the first loop plus half
    // of the second.
    EXPECT_FLOAT_EQ(incremental, 1.5f);
    Frames(20);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(incremental, 3.0f);
}

TEST_F(TweenTest, OneLongFrameCrossesSeveralLoopsAndReportsEach) {
    // The slower clock replaces the fixture's before the tween is made, so that one frame is four
    // loops long.
    engine.SetClock(std::make_unique<VirtualClock>(8.0));  // 0.125 s frames
    float v = 0;
    int steps = 0, completes = 0;
    Linear(&v, 1, 1.0f / 32.0f).SetLoops(6).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 0);
    // A time exactly on a loop boundary belongs to the next loop, so the value is already back at
    // the start.
    EXPECT_FLOAT_EQ(v, 0.0f) << "exactly at the start of the fifth loop";
    Frames(1);
    // The second frame has time for four more loops, but the count stops it after two.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    float v = 0;
    int steps = 0, completes = 0, kills = 0;
    Tween t = Linear(&v, 1, 0.25f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // Ten loops of 16 frames and half of the eleventh, which runs forward, so the value is 0.5.
    Frames(16 * 10 + 8);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(t.TotalDuration(), INFINITY);
    EXPECT_FLOAT_EQ(v, 0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
    // Kill without completing runs OnKill but not OnComplete.
    EXPECT_EQ(completes, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(v, 0.5f) << "a killed tween leaves the value where it was";
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    float v = 0;
    int completes = 0;
    Tween t = Linear(&v, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(16 + 4);  // a quarter into the second (backward) loop
    // There is no last loop to jump to, so the loop in progress is played to its end. A backward
    // loop ends at the start value, 0.
    t.Complete();
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- kill by id and target

struct KillCase {
    const char* name;
    bool numberId;
    bool complete;
    // A plain function pointer is enough because the lambdas in the table capture nothing. All
    // take both arguments, though most ignore the target.
    int (*kill)(bool complete, const Object* target);
};

TEST_F(TweenTest, KillByIdTargetOrAllWithAndWithoutCompleting) {
    // KillAll also ends the bystander, so its row takes 1 off the count and the check for exactly
    // one kill holds for all rows.
    const KillCase cases[] = {
        {"text id", false, false, [](bool c, const Object*) { return Tweens::Kill("SlowMo", c); }},
        {"text id, completing", false, true, [](bool c, const Object*) { return Tweens::Kill("SlowMo", c); }},
        {"number id", true, false, [](bool c, const Object*) { return Tweens::Kill(7, c); }},
        {"target", false, false, [](bool c, const Object* t) { return Tweens::KillTarget(t, c); }},
        {"target, completing", false, true, [](bool c, const Object* t) { return Tweens::KillTarget(t, c); }},
        {"all", false, false, [](bool c, const Object*) { return Tweens::KillAll(c) - 1; }},  // the bystander too
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Holder* h = engine.CreateObject("h")->AddComponent<Holder>();
        float bystander = 0;
        int completes = 0, kills = 0;
        Tween hit = Linear(&h->value, 1, 0.5f).SetTarget(h).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        if (c.numberId) {
            hit.SetId(7);
        } else {
            hit.SetId("SlowMo");
        }
        // No row kills by these ids, so this tween shows that a kill leaves others alone.
        Tween other = Linear(&bystander, 1, 0.5f).SetId("CameraZoom").SetId(8);
        Frames(8);
        EXPECT_EQ(c.kill(c.complete, h), 1);
        EXPECT_FALSE(hit.IsActive());
        // Eight of 32 frames have run, so a plain kill leaves 0.25, while a completing one writes
        // the end value first.
        EXPECT_FLOAT_EQ(h->value, c.complete ? 1.0f : 0.25f);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        // More frames show that the killed tween no longer writes.
        Frames(4);
        EXPECT_FLOAT_EQ(h->value, c.complete ? 1.0f : 0.25f);
        EXPECT_EQ(other.IsActive(), std::string(c.name) != "all");
        other.Kill();
        // Each row gets its own object; the extra frame carries out the destruction before the
        // next row starts.
        engine.Destroy(h->sceneObject());
        Frames(1);
    }
}

TEST_F(TweenTest, KillByIdSparesTweensItsCallbacksCreate) {
    // The slow-motion pattern: what a completed "SlowMo" starts is a new "SlowMo".
    float v = 0;
    Tween restarted;
    Linear(&v, 1, 0.5f).SetId("SlowMo").OnComplete([&] { restarted = Linear(&v, 0, 0.5f).SetId("SlowMo"); });
    Frames(4);
    // The call returns 1: the tween made by OnComplete has the same id but is neither counted nor
    // killed. If it were, the restart would be lost at once.
    EXPECT_EQ(Tweens::Kill("SlowMo", true), 1);
    EXPECT_TRUE(restarted.IsActive());
    EXPECT_TRUE(Tweens::IsTweening("SlowMo"));
    EXPECT_FALSE(Tweens::IsTweening("CameraZoom"));
}

// ---------------------------------------------------------------- targets destroyed

TEST_F(TweenTest, DestroyedTargetEndsSilentlyWithoutTouchingIt) {
    SceneObject* o = engine.CreateObject("o");
    Holder* h = o->AddComponent<Holder>();
    int sets = 0, callbacks = 0;
    Tween t = Tweens::To([h] { return h->value; },
                         [h, &sets](float x) {
                             h->value = x;
                             ++sets;
                         },
                         1.0f, 0.5f)
                  .SetTarget(h)
                  .OnUpdate([&] { ++callbacks; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    // This move and the scale below never call SetTarget; the shortcuts tie themselves to the
    // object they animate.
    Tween move = Tweens::LocalMoveTo(o->transform(), {1, 1, 1}, 0.5f).OnKill([&] { ++callbacks; });
    // The delay is 1 s and just 45 frames are run, so this tween never gets to start. It still
    // ends, because its target is gone.
    Tween waiting = Tweens::ScaleTo(o->transform(), 3.0f, 0.5f).SetDelay(1).OnStart([&] { ++callbacks; });
    Frames(4);
    engine.Destroy(o);
    Frames(1);  // tweens run before the end-of-frame destruction
    // The last step with a live target may still have written and called back, so the counts are
    // taken after that frame.
    int setsBefore = sets, callbacksBefore = callbacks;
    Frames(40);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(callbacks, callbacksBefore) << "no callback once the target is gone";
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    t.Complete();  // a dead handle does nothing
    // None of the three tweens is left in the pool.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// ---------------------------------------------------------------- handles

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    float a = 0, b = 0;
    Tween first = Linear(&a, 1, 0.125f);
    // The tween lasts 8 frames; the ninth is past its end.
    Frames(9);
    ASSERT_FALSE(first.IsActive());
    Tween second = Linear(&b, 1, 0.5f);  // takes the freed slot
    // Both handles carry the same index, so a handle must tell the old tween from the new one by
    // more than its slot.
    EXPECT_EQ(second.key().index, first.key().index);
    // Any of these calls reaching the second tween would kill, pause or delay it, and b would not
    // be at 8/32 = 0.25 after 8 frames.
    first.Kill();
    first.Pause();
    first.SetDelay(5);
    Frames(8);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(b, 0.25f);
    // A default-made handle refers to no tween: calls on it do nothing and its queries give false
    // or 0.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    float v = 0;
    int starts = 0;
    Tween t = Linear(&v, 1, 0.5f).SetDelay(0.125f).OnStart([&] { ++starts; });
    // Eight frames of delay, then 8 of the 32 frames of play.
    Frames(16);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames don't count: after Play the value goes on from 0.25 and needs 8 more frames to
    // reach 0.5.
    Frames(10);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.5f);
    t.Restart();
    EXPECT_EQ(v, 0.0f) << "back to the start value at once";
    // Seven frames stay within the 8-frame delay, so OnStart has not run a second time yet.
    Frames(7);
    EXPECT_EQ(v, 0.0f) << "the delay plays again";
    EXPECT_EQ(starts, 1);
    Frames(9);
    EXPECT_EQ(starts, 2);
    EXPECT_FLOAT_EQ(v, 0.25f);
    // Duration leaves out the delay.
    EXPECT_EQ(t.Duration(), 0.5f);
}

// ---------------------------------------------------------------- callbacks changing tweens

TEST_F(TweenTest, CallbackMayKillRestartOrCompleteTheRunningTween) {
    float killed = 0, restarted = 0, completed = 0;
    int restarts = 0, completes = 0, kills = 0;
    Tween k = Linear(&killed, 1, 0.5f);
    k.OnUpdate([&] {
         // The id is set further down the chain, which is early enough because this runs during
         // frames. The value reaches 0.25 on frame 8 and the tween ends there.
         if (killed >= 0.25f) Tweens::Kill("self");
     })
        .SetId("self")
        .OnKill([&] { ++kills; });
    Tween r = Linear(&restarted, 1, 0.125f);
    // The handle is captured by copy, and the copy refers to the same tween. Two restarts make
    // three runs of 8 frames, so 60 frames are ample.
    r.OnComplete([r, &restarts]() mutable {
        if (++restarts < 3) r.Restart();
    });
    Tween c = Linear(&completed, 1, 0.5f);
    // Completing from inside its own update must still report the end once, not again when the
    // interrupted step goes on.
    c.OnUpdate([c]() mutable { c.Complete(); }).OnComplete([&] { ++completes; });
    Frames(60);
    EXPECT_FLOAT_EQ(killed, 0.25f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillOtherTweensDuringTheWalk) {
    // The first tween's callback kills the one after it and makes enough new tweens to grow
    // the pool while the walk is on; none of them may advance in this frame.
    float a = 0, b = 0;
    // The tweens write through pointers into this vector, so it gets its full size here and is
    // never resized.
    std::vector<float> made(200, 0.0f);
    std::vector<Tween> handles;
    int bKills = 0;
    Tween tb;
    // tb is captured by reference because it is assigned further down. It has to be made after
    // this tween so that the walk reaches it later.
    Linear(&a, 1, 0.25f).OnComplete([&] {
        tb.Kill();
        for (float& m : made) handles.push_back(Tweens::FloatTo(&m, 1, 0.25f).SetEase(Ease::Linear));
    });
    tb = Linear(&b, 1, 1.0f).OnKill([&] { ++bKills; });
    // The first tween ends on frame 16, so b has had 15 steps when it is killed.
    Frames(16);
    EXPECT_EQ(bKills, 1);
    EXPECT_FLOAT_EQ(b, 15 * kFrame) << "killed before its own step of that frame";
    EXPECT_EQ(made[0], 0.0f);
    EXPECT_EQ(made[199], 0.0f);
    // The new tweens take their first step on frame 17, so frame 24 is half way through their 16.
    Frames(8);
    EXPECT_FLOAT_EQ(made[0], 0.5f);
    EXPECT_FLOAT_EQ(made[199], 0.5f);
    Frames(8);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayReplaceItself) {
    float v = 0;
    int first = 0, second = 0;
    Tween t = Linear(&v, 1, 0.5f);
    // The new callback replaces the one still running. It uses nothing but a reference to the
    // test's local, so it doesn't depend on the old closure.
    t.OnUpdate([&, t]() mutable {
        ++first;
        t.OnUpdate([&] { ++second; });
    });
    Frames(3);
    // Frame 1 runs the old callback, frames 2 and 3 the new one.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
