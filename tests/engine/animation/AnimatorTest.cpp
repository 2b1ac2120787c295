/*
 * Runs real Animators on small controllers written as JSON strings and checks states, parameters,
 * fades, events and animated properties. Most tests call Advance directly with a chosen step, so
 * each transition or event can be placed at an exact time; those about the clock or enabling run
 * whole engine frames. Small components and a state behaviour record what the animator does to
 * them. The fixture owns the controllers, because an Animator is given only a raw pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Global because the controller creates its Recorders from JSON, so a test holds no pointer to
// them. Keeping all calls in one list also preserves their order across states. SetUp empties it,
// and tests clear it between phases.
std::vector<std::string> gCalls;

// A state behaviour that records its callbacks as "<id>.enter" / "<id>.exit".
struct Recorder : StateBehaviour {
    std::string id;
    // The id is required: without it the entries of two states could not be told apart. A refusal
    // becomes a parse error, which Controller() turns into a test failure.
    bool Configure(const nlohmann::json& fields, std::string& error) override {
        if (!fields.contains("id") || !fields["id"].is_string()) {
            error = "Recorder needs a string id";
            return false;
        }
        id = fields["id"].get<std::string>();
        return true;
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { gCalls.push_back(id + ".enter"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { gCalls.push_back(id + ".exit"); }
};

// Receives events through registered methods. Step takes the event's float and Begin takes
// nothing, so both signatures are covered.
struct Walker : Component {
    std::vector<float> steps;
    int begins = 0;
    void Step(float foot) { steps.push_back(foot); }
    void Begin() { ++begins; }
};

// Receives events through the interface instead of by registered name, so it also hears functions
// such as Land for which no method was registered.
struct Listener : Component, AnimationEventListener {
    std::vector<std::string> heard;
    void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.function); }
};

// Stands in for a UI group: one animatable float.
struct FakeGroup : Component, Animatable {
    float alpha = 1;
    // The return value says whether the name is known, so a property this component does not have
    // leaves alpha unchanged and can be told from a successful write.
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
    bool GetAnimatedFloat(std::string_view property, float& value) const override {
        if (property != "alpha") return false;
        value = alpha;
        return true;
    }
};

// Has no members because the test animates only the enabled flag that it inherits from Component.
struct FakeImage : Component {};

class AnimatorTest : public ::testing::Test {
protected:
    // Registration must come before Controller() parses a text that names Recorder, since an
    // unregistered behaviour type is a parse error.
    void SetUp() override {
        gCalls.clear();
        StateBehaviour::Register<Recorder>("Recorder");
        // Event methods add up (one name may call several types): register once per run.
        static const bool registered = [] {
            Animator::RegisterEventMethod<Walker>("Step", &Walker::Step);
            Animator::RegisterEventMethod<Walker>("Begin", &Walker::Begin);
            return true;
        }();
        (void)registered;
    }
    // The time scale is static and one test sets it to 0 and 0.5, so it is put back to 1 for
    // whichever test runs next.
    void TearDown() override { Time::SetTimeScale(1); }
    // The warnings and errors logged so far.
    std::vector<std::string> logged() const { return log_.AtLeast(Log::Level::Warning); }

    // Parses a text that is expected to be good and keeps the result alive in the fixture. The
    // returned pointer is valid until the test ends.
    const AnimatorController* Controller(std::string_view text) {
        std::vector<std::string> errors;
        controllers.push_back(AnimatorController::ParseText(text, "test.json", errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        return controllers.back().get();
    }
    // Only borrows the controller, so several animators can share one. Some tests rely on that to
    // show that state is kept per animator.
    Animator* AnimatorOn(SceneObject* o, const AnimatorController* c) {
        Animator* a = o->AddComponent<Animator>();
        a->controller = c;
        return a;
    }

    Engine engine;
    // When this vector grows it moves the unique_ptrs and not the controllers, so pointers handed
    // out earlier stay valid.
    std::vector<std::unique_ptr<AnimatorController>> controllers;
    kbtest::LogCapture log_;
};

// Stab leaves only by exit time, so it never tests a trigger itself. Open has no clip at all, and
// Death and Lying have no way out. Death is reached by a trigger and Lying by a bool, which stays
// set after the transition.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Stab", "type": "trigger"}, {"name": "IsOpen", "type": "bool"},
                 {"name": "Death 1", "type": "trigger"}, {"name": "Dead", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle", "transitions": [
        {"to": "Stab", "conditions": [{"parameter": "Stab"}]},
        {"to": "Open", "conditions": [{"parameter": "IsOpen"}]}]},
    {"name": "Stab", "clip": "stab", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Open", "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsOpen", "mode": "ifNot"}]}]},
    {"name": "Death", "clip": "stab"},
    {"name": "Lying", "clip": "idle"}
  ],
  "anyStateTransitions": [
    {"to": "Death", "conditions": [{"parameter": "Death 1"}]},
    {"to": "Lying", "conditions": [{"parameter": "Dead"}]}
  ],
  "clips": {"idle": {"length": 1, "loop": true}, "stab": {"length": 0.5}}
})";

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesItOnly) {
    Animator* a = AnimatorOn(engine.CreateObject("enemy"), Controller(kCharacter));
    // The default state can be queried before any Advance.
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("Stab");
    a->SetTrigger("Stab");  // twice before an update still means one stab
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Stab"));
    // GetBool reads triggers as well, which is how the tests see whether one is still waiting.
    EXPECT_FALSE(a->GetBool("Stab")) << "the transition consumed the trigger";
    a->Advance(0.5f);
    EXPECT_TRUE(a->IsInState("Idle")) << "exit time 1 of the 0.5 s stab";
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Idle")) << "a consumed trigger does not fire again";

    // A trigger that no transition of the current state tests stays set until one does.
    a->SetTrigger("Stab");
    // This step leaves Idle and uses up the first trigger. The second is set while Stab plays,
    // where no transition tests it, so it survives the next step.
    a->Advance(0.1f);
    a->SetTrigger("Stab");
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Stab"));
    EXPECT_TRUE(a->GetBool("Stab"));
    // Stab has played 0.1 s, so 0.5 s more takes it past its end and back towards Idle. The short
    // step after it gives Idle's own transition time to see the waiting trigger.
    a->Advance(0.5f);
    a->Advance(0.01f);
    EXPECT_TRUE(a->IsInState("Stab")) << "back in Idle, the waiting trigger stabbed again";
    EXPECT_FALSE(a->GetBool("Stab"));

    // Set and withdrawn while Stab is still playing. If the reset did nothing, the trigger would
    // start another stab after the return to Idle, as it did just above.
    a->SetTrigger("Stab");
    a->ResetTrigger("Stab");
    a->Advance(0.5f);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolsSwitchBothWaysAndStayUntilChanged) {
    Animator* a = AnimatorOn(engine.CreateObject("sign"), Controller(kCharacter));
    a->SetBool("IsOpen", true);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Open"));
    // Open's only transition needs IsOpen to be false, so even a long step must not leave it.
    a->Advance(5);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_TRUE(a->GetBool("IsOpen")) << "bools are not consumed";
    a->SetBool("IsOpen", false);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsWinFromEveryStateAndDoNotRestartTheirTarget) {
    const AnimatorController* c = Controller(kCharacter);
    for (const char* from : {"Idle", "Stab", "Open"}) {
        Animator* a = AnimatorOn(engine.CreateObject(from), c);
        // The loop's name serves as both the object's name and the state to start from, so Play
        // puts each animator into its source state directly.
        a->Play(from);
        a->SetTrigger("Stab");  // the state's own transition loses against any-state
        a->SetTrigger("Death 1");
        a->Advance(0.1f);
        EXPECT_TRUE(a->IsInState("Death")) << "from " << from;
    }
    Animator* a = AnimatorOn(engine.CreateObject("bool"), c);
    a->SetBool("Dead", true);
    a->Advance(0.1f);
    ASSERT_TRUE(a->IsInState("Lying"));
    // The step that enters Lying leaves its time at 0. Two steps of 0.5 s in a 1 s clip then give
    // 1.0, where a restart would give less. It also shows that normalizedTime counts on past a
    // loop instead of wrapping to 0.
    a->Advance(0.5f);
    a->Advance(0.5f);
    EXPECT_NEAR(a->normalizedTime(), 1.0f, 1e-5f) << "a held bool does not restart its own destination";
}

// A's mark of 0.8 lies inside one loop and so comes round again in each. B's mark of 1.5 lies
// beyond the first loop and is a single point in time. The clip lasts 1 s, so seconds and
// normalized time are the same number here.
constexpr const char* kExitTimes = R"({
  "parameters": [{"name": "go", "type": "bool"}],
  "states": [
    {"name": "A", "clip": "loop", "transitions": [{"to": "B", "exitTime": 0.8, "conditions": [{"parameter": "go"}]}]},
    {"name": "B", "clip": "loop", "transitions": [{"to": "C", "exitTime": 1.5}]},
    {"name": "C"}
  ],
  "clips": {"loop": {"length": 1, "loop": true}}
})";

TEST_F(AnimatorTest, ExitTimeTransitionsFireWhereTheNormalizedTimePassesTheMark) {
    const AnimatorController* c = Controller(kExitTimes);
    {
        Animator* a = AnimatorOn(engine.CreateObject("steps"), c);
        a->SetBool("go", true);
        // 0.125 is exact in binary, so the sum is exactly 0.75, just short of 0.8. The seventh
        // step reaches 0.875 and passes the mark.
        for (int i = 0; i < 6; ++i) a->Advance(0.125f);  // normalized 0.75
        EXPECT_TRUE(a->IsInState("A"));
        a->Advance(0.125f);
        EXPECT_TRUE(a->IsInState("B"));
    }
    {
        Animator* a = AnimatorOn(engine.CreateObject("jump"), c);
        a->SetBool("go", true);
        a->Advance(0.5f);
        a->Advance(0.5f);  // one frame from 0.5 to 1.0 jumps over 0.8
        EXPECT_TRUE(a->IsInState("B"));
    }
    {
        Animator* a = AnimatorOn(engine.CreateObject("late"), c);
        a->Advance(0.875f);
        a->SetBool("go", true);  // after this loop's mark: waits for the next loop's
        // Time goes from 0.875 to 1.375, and the next mark is at 1.8. The following step to 1.875
        // passes it while go is set.
        a->Advance(0.5f);
        EXPECT_TRUE(a->IsInState("A"));
        a->Advance(0.5f);
        EXPECT_TRUE(a->IsInState("B"));
        // B's mark of 1.5 is met once, half way through its second loop.
        a->Advance(1.25f);
        EXPECT_TRUE(a->IsInState("B"));
        a->Advance(0.5f);
        EXPECT_TRUE(a->IsInState("C"));
    }
}

// A and B hold the hips at x = 0 and x = 10 with constant curves, so any value in between comes
// from the fade alone and not from clip time. A keys its rotation as Euler angles and B as a
// quaternion, so blending them needs one common form. The cut to its own state has no duration and
// is immediate.
constexpr const char* kFade = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "back", "type": "trigger"}],
  "states": [
    {"name": "A", "clip": "a", "behaviours": [{"type": "Recorder", "id": "A"}],
     "transitions": [{"to": "B", "conditions": [{"parameter": "go"}], "duration": 0.5},
                     {"to": "Cut", "conditions": [{"parameter": "back"}]}]},
    {"name": "B", "clip": "b", "behaviours": [{"type": "Recorder", "id": "B"}],
     "transitions": [{"to": "A", "conditions": [{"parameter": "back"}], "duration": 0.5}]},
    {"name": "Cut", "clip": "b", "behaviours": [{"type": "Recorder", "id": "Cut"}]}
  ],
  "clips": {
    "a": {"loop": true, "length": 1, "curves": [
      {"path": "Hips", "property": "localPosition", "keys": [[0, 0, 0, 0]]},
      {"path": "Hips", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]},
    "b": {"loop": true, "length": 1, "curves": [
      {"path": "Hips", "property": "localPosition", "keys": [[0, 10, 0, 0]]},
      {"path": "Hips", "property": "localRotation", "keys": [[0, 0, 0, 0.70710678, 0.70710678]]}]}
  }
})";

TEST_F(AnimatorTest, CrossfadeBlendsBonePosesAndAnInterruptionStartsFromThePoseOfThatMoment) {
    SceneObject* body = engine.CreateObject("Body");
    Transform& hips = engine.CreateObject("Hips", body)->transform();
    Animator* a = AnimatorOn(body, Controller(kFade));
    // A step of zero applies the current pose or takes a due transition without moving time, so
    // the values at the very start of a fade can be checked.
    a->Advance(0);
    a->SetTrigger("go");
    a->Advance(0);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(hips.localPosition().x, 0, 1e-5f) << "a fade starts at the source pose";

    // 0.25 s of a 0.5 s fade is a weight of one half: x = 5 between 0 and 10, and 45 degrees
    // between 0 and 90.
    a->Advance(0.25f);
    EXPECT_NEAR(hips.localPosition().x, 5, 1e-4f);
    EXPECT_NEAR(Angle(hips.localRotation(), Quat::AngleAxis(45, Vec3::Forward())), 0, 0.1f) << "rotations slerp";

    a->SetTrigger("back");  // interrupts half way: fades from x = 5 back to A's 0
    a->Advance(0);
    // The new fade starts at 5, the pose on screen, and not at B's full 10, so the bone does not
    // jump. Half of this fade then gives 2.5.
    EXPECT_NEAR(hips.localPosition().x, 5, 1e-4f);
    a->Advance(0.25f);
    EXPECT_NEAR(hips.localPosition().x, 2.5f, 1e-4f);
    a->Advance(0.25f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(hips.localPosition().x, 0, 1e-5f);
    EXPECT_NEAR(Angle(hips.localRotation(), Quat::Identity()), 0, 0.1f);
}

TEST_F(AnimatorTest, BehavioursHearEnterAndExitInOrderForCutsFadesAndInterruptions) {
    SceneObject* body = engine.CreateObject("Body");
    // The clips animate a "Hips" child, so it is created even though this test looks only at
    // callbacks.
    engine.CreateObject("Hips", body);
    Animator* a = AnimatorOn(body, Controller(kFade));
    a->Advance(0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.enter"}));

    gCalls.clear();
    a->SetTrigger("go");
    a->Advance(0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.enter"})) << "A still plays during the fade";
    // The fade lasts 0.5 s, so this step completes it, and only then does A hear its exit.
    a->Advance(0.5f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.enter", "A.exit"}));

    gCalls.clear();
    a->SetTrigger("back");
    a->Advance(0);
    a->Advance(0.1f);
    a->SetTrigger("go");  // interrupts the fade B -> A: its source B leaves at once
    a->Advance(0);
    // B appears twice: it leaves as the source of the broken fade and enters afresh as the
    // destination of the new one. A, which had just entered, is still being faded from and so has
    // no exit yet.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.enter", "B.exit", "B.enter"}));
    a->Advance(0.5f);
    EXPECT_EQ(gCalls.back(), "A.exit") << "the interrupted fade's destination leaves when the new fade ends";

    gCalls.clear();
    // No fade is running any more, so B is the only state left to exit.
    a->Play("A");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.exit", "A.enter"})) << "a cut exits before it enters";
}

// The walk events are listed out of time order on purpose of coverage: they must fire by time, not
// by position in the file. In jump, Step and Land share one time, so both must fire at the same
// moment. Land has no registered method.
constexpr const char* kEvents = R"({
  "states": [{"name": "Walk", "clip": "walk"}, {"name": "Jump", "clip": "jump"}],
  "clips": {
    "walk": {"length": 1, "loop": true, "events": [
      {"time": 0.75, "function": "Step", "float": 2}, {"time": 0, "function": "Begin"},
      {"time": 0.25, "function": "Step", "float": 1}]},
    "jump": {"length": 1, "events": [{"time": 0.5, "function": "Step", "float": 3}, {"time": 0.5, "function": "Land"}]}
  }
})";

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameJumpsOverThem) {
    SceneObject* o = engine.CreateObject("walker");
    Walker* w = o->AddComponent<Walker>();
    Listener* l = o->AddComponent<Listener>();
    Animator* a = AnimatorOn(o, Controller(kEvents));

    a->Advance(0);
    EXPECT_EQ(w->begins, 1) << "an event at time 0 fires when the state starts";
    a->Advance(0.25f);
    EXPECT_EQ(w->steps, (std::vector<float>{1}));
    a->Advance(0.25f);
    EXPECT_EQ(w->steps, (std::vector<float>{1})) << "an event on a frame boundary fires once";
    a->Advance(1.0f);  // 0.5 -> 1.5 passes 0.75, the loop start and 1.25
    EXPECT_EQ(w->steps, (std::vector<float>{1, 2, 1}));
    EXPECT_EQ(w->begins, 2);
    // Time goes from 1.5 to 3.5 and passes Steps at 1.75, 2.25, 2.75 and 3.25 and Begins at 2 and
    // 3. That makes 7 steps and 4 begins, and together the 11 events the listener has heard.
    a->Advance(2.0f);  // two whole loops in one frame
    EXPECT_EQ(w->steps.size(), 7u);
    EXPECT_EQ(w->begins, 4);
    EXPECT_EQ(l->heard.size(), 11u) << "a listener hears every event";

    a->Play("Jump");
    // Three clip lengths in one step pass the event at 0.5 only once, since jump does not loop.
    // The further second adds nothing.
    a->Advance(3.0f);
    a->Advance(1.0f);
    EXPECT_EQ(w->steps.back(), 3);
    EXPECT_EQ(w->steps.size(), 8u) << "a clip that does not loop fires its events once";
    EXPECT_TRUE(logged().empty()) << "the listener counts as a receiver of Land";

    // A disabled listener does not count as a receiver, which leaves Land with none. Step still
    // reaches Walker, so only Land can be reported, and playing Jump twice shows that the warning
    // is not repeated.
    l->SetEnabled(false);
    a->Play("Jump");
    a->Advance(1.0f);
    a->Play("Jump");
    a->Advance(1.0f);
    ASSERT_EQ(logged().size(), 1u) << "an event nobody receives is reported once";
    EXPECT_NE(logged()[0].find("'Land' has no receiver"), std::string::npos) << logged()[0];
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysOnWhileTimeIsStoppedAndNormalOneWaits) {
    // A 10 s clip turns one second into 0.1 of normalized time, so the expected values can be read
    // straight off the clock.
    const AnimatorController* c = Controller(R"({"states": [{"name": "S", "clip": "c"}],
        "clips": {"c": {"length": 10, "loop": true}}})");
    Animator* normal = AnimatorOn(engine.CreateObject("normal"), c);
    Animator* unscaled = AnimatorOn(engine.CreateObject("unscaled"), c);
    unscaled->updateMode = Animator::UpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    engine.RunFrames(60);  // one second at the virtual clock's 60 frames per second
    EXPECT_EQ(normal->normalizedTime(), 0);
    EXPECT_NEAR(unscaled->normalizedTime(), 0.1f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // Another second at half speed adds 0.5 s for the normal animator, hence 0.05. The unscaled
    // one has now played two full seconds, hence 0.2.
    engine.RunFrames(60);
    EXPECT_NEAR(normal->normalizedTime(), 0.05f, 1e-4f);
    EXPECT_NEAR(unscaled->normalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOncePerControllerAndName) {
    const AnimatorController* c = Controller(kCharacter);
    Animator* a = AnimatorOn(engine.CreateObject("a"), c);
    Animator* b = AnimatorOn(engine.CreateObject("b"), c);
    a->SetTrigger("Jump");
    a->SetTrigger("Jump");
    // A different animator and a different setter, but the same controller and name, so it must
    // not add to the log.
    b->SetBool("Jump", true);
    EXPECT_FALSE(a->GetBool("Jump"));
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("\"Jump\""), std::string::npos) << logged()[0];
    EXPECT_NE(logged()[0].find("test.json"), std::string::npos) << "names the controller: " << logged()[0];

    // A known name used with the wrong type is a separate report. The value must not be stored
    // either, or the next Advance would go to Stab.
    a->SetBool("Stab", true);  // a trigger set as a bool is refused too
    EXPECT_EQ(logged().size(), 2u);
    EXPECT_FALSE(a->GetBool("Stab"));
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));

    // Same text and same file name but a separate object, so reports are tracked for each
    // controller object and not by its name.
    const AnimatorController* other = Controller(kCharacter);
    AnimatorOn(engine.CreateObject("c"), other)->SetTrigger("Jump");
    EXPECT_EQ(logged().size(), 3u) << "another controller reports the name again";
}

// Paths are relative to the animator's object, and the empty path is that object itself. Floats
// and scale are interpolated between keys, while enabled and active hold a key's value until the
// next one. The last curve of hide switches off the object the animator sits on.
constexpr const char* kScreen = R"({
  "parameters": [{"name": "hide", "type": "trigger"}],
  "states": [
    {"name": "Show", "clip": "show", "transitions": [{"to": "Hide", "conditions": [{"parameter": "hide"}]}]},
    {"name": "Hide", "clip": "hide"}
  ],
  "clips": {
    "show": {"curves": [
      {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Panel/Button", "component": "Image", "property": "enabled", "keys": [[0, 0], [0.4, 1]]},
      {"path": "Panel/Label", "property": "active", "keys": [[0, 0], [0.4, 1]]},
      {"path": "Panel", "property": "localScale", "keys": [[0, 0.5, 0.5, 1], [0.5, 1, 1, 1]]}]},
    "hide": {"curves": [
      {"path": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
      {"path": "", "property": "active", "keys": [[0, 1], [0.5, 0]]}]}
  }
})";

TEST_F(AnimatorTest, ScreenAnimatesAlphaSwitchesAndActiveFlagsAndRestartsWhenShownAgain) {
    SceneObject* screen = engine.CreateObject("Screen");
    SceneObject* panel = engine.CreateObject("Panel", screen);
    FakeGroup* group = panel->AddComponent<FakeGroup>();
    SceneObject* button = engine.CreateObject("Button", panel);
    // Attached under the name "Image" because the curve finds its component by that name, and the
    // test class is not itself registered under it.
    Component* image = button->AttachComponent(std::make_unique<FakeImage>(), CallbackMaskOf<FakeImage>(), "Image");
    SceneObject* label = engine.CreateObject("Label", panel);
    Animator* a = AnimatorOn(screen, Controller(kScreen));

    // Half of the 0.5 s clip gives alpha 0.5 and scale 0.75, the middle of 0.5 and 1. The switches
    // are keyed at 0.4, so they are still off.
    a->Advance(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(label->activeSelf());
    a->Advance(0.25f);
    EXPECT_NEAR(group->alpha, 1, 1e-5f);
    EXPECT_TRUE(image->enabled()) << "stepped keys switch at their time";
    EXPECT_TRUE(label->activeSelf());

    a->SetTrigger("hide");
    // This step only enters Hide, at time 0. The next two steps of 0.25 s bring it to alpha 0.5
    // and then to the end at 0.5 s.
    a->Advance(0.25f);
    EXPECT_TRUE(a->IsInState("Hide"));
    a->Advance(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(image->enabled()) << "a property the hide state leaves alone keeps its value";
    a->Advance(0.25f);
    EXPECT_FALSE(screen->activeSelf()) << "the hide clip switched its own object off";
    // Switching the object off also takes its animator out of the system, so hidden screens are
    // not advanced.
    EXPECT_EQ(engine.FindSystem<AnimatorSystem>()->count(), 0u);

    // Activating the object resets the state at once, before any frame runs. Otherwise the screen
    // would still be in Hide and switch itself off again.
    screen->SetActive(true);
    EXPECT_TRUE(a->IsInState("Show")) << "shown again, it plays its show state afresh";
    EXPECT_EQ(a->normalizedTime(), 0);
    // One frame is 1/60 s of a 0.5 s fade-in, so alpha is about 0.03. The end of the earlier Show
    // would have left it at 1.
    engine.RunFrame();
    EXPECT_LT(group->alpha, 0.1f);
}

// The counterpart to hiding the whole object: disabling only the component keeps the state, where
// deactivating and activating the object starts afresh.
TEST_F(AnimatorTest, DisabledAnimatorHoldsPoseAndStateThenResumes) {
    SceneObject* screen = engine.CreateObject("Screen");
    FakeGroup* group = engine.CreateObject("Panel", screen)->AddComponent<FakeGroup>();
    Animator* a = AnimatorOn(screen, Controller(kScreen));
    for (int i = 0; i < 15; ++i) engine.RunFrame();  // 0.25 s
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    a->SetEnabled(false);
    // Thirty frames are 0.5 s, enough to finish the clip if the disabled animator were still
    // advancing.
    engine.RunFrames(30);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    a->SetEnabled(true);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f) << "the state and its time survive a disable";
    // The 0.25 s that were left bring alpha to exactly the last key, so the time spent disabled
    // was not counted.
    engine.RunFrames(15);
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
}

TEST_F(AnimatorTest, PoseSourceGivesTheSampledPoseWhenTransformsAreLeftToARagdoll) {
    SceneObject* body = engine.CreateObject("Body");
    Transform& hips = engine.CreateObject("Hips", body)->transform();
    // Spine hangs under Hips but no clip names it, which makes it the bone without a pose for the
    // checks at the end.
    Transform& spine = engine.CreateObject("Spine", hips.sceneObject())->transform();
    Animator* a = AnimatorOn(body, Controller(kFade));
    // From here the animator still samples its curves but keeps the result to itself, for a caller
    // that moves the bones by other means.
    a->writeTransforms = false;
    a->Play("B");
    a->Advance(0.1f);
    EXPECT_EQ(hips.localPosition(), Vec3()) << "the bone is left alone";
    Vec3 p;
    Quat r;
    // B holds x = 10 and 90 degrees about the forward axis, though the transform still reads zero.
    // The pose can be asked for by transform or by path, and both must give the same result.
    ASSERT_TRUE(a->GetTargetLocalPose(hips, p, r));
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(Angle(r, Quat::AngleAxis(90, Vec3::Forward())), 0, 0.1f);
    ASSERT_TRUE(a->GetTargetLocalPose("Hips", p, r));
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_FALSE(a->GetTargetLocalPose(spine, p, r)) << "a bone the controller never animates";
    // The return value is the only sign that there is no pose, so a caller has to check it before
    // using p and r.
    EXPECT_FALSE(a->GetTargetLocalPose("Hips/Spine", p, r));
}

}  // namespace
