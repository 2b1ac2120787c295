/*
 * Pins down the order and timing of component callbacks as objects are built, switched on and off,
 * and destroyed. Probe writes each callback to the global gCalls under its id, and the tests
 * compare that list after every step. Activation callbacks are expected at once, while start,
 * update and destruction need a frame to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "") : id(std::move(i)) {}
    void OnCreate() override { gCalls.push_back(id + ".create"); }
    void OnEnable() override { gCalls.push_back(id + ".enable"); }
    void OnStart() override { gCalls.push_back(id + ".start"); }
    void OnUpdate() override { gCalls.push_back(id + ".update"); }
    void OnDisable() override { gCalls.push_back(id + ".disable"); }
    void OnDestroy() override { gCalls.push_back(id + ".destroy"); }
};

struct Quiet : Component {};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is global, so whatever an earlier test left in it has to be dropped first.
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, NewHierarchyCreatesAllBeforeEnablingAny) {
    auto root = std::make_unique<SceneObject>("root");
    root->AddComponent<Probe>("a");
    SceneObject* child = root->AddChild(std::make_unique<SceneObject>("child"));
    child->AddComponent<Probe>("b");
    child->AddChild(std::make_unique<SceneObject>("off"))->SetActive(false);
    child->FindChild("off")->AddComponent<Probe>("never");
    EXPECT_TRUE(gCalls.empty()) << "nothing runs while a hierarchy is being built";
    engine.Adopt(std::move(root), nullptr);
    // The whole hierarchy is created before anything is enabled, so an OnEnable may rely on other
    // active objects having been created. The probe below the inactive object gets neither call.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));

    gCalls.clear();
    child->SetActive(false);
    // Its parent is inactive, so switching it on changes nothing yet and must stay silent.
    child->FindChild("off")->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.disable"}));
    gCalls.clear();
    child->SetActive(true);
    // Now both conditions hold. The late probe gets its first create before either enable, and b,
    // created earlier, is only enabled again.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"never.create", "b.enable", "never.enable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateOfNextFrame) {
    SceneObject* o = engine.CreateObject("o");
    o->AddComponent<Probe>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable"}));
    engine.RunFrame();
    engine.RunFrame();
    // Start waits for the first frame and comes directly before that frame's update; the second
    // frame only updates.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
    gCalls.clear();
    o->SetActive(false);
    o->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.disable", "a.enable", "a.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsTurnFalse) {
    SceneObject* o = engine.CreateObject("o");
    Probe* p = o->AddComponent<Probe>("a");
    Ref<Probe> ref(p);
    Ref<SceneObject> objRef(o);
    engine.RunFrame();
    gCalls.clear();
    engine.Destroy(o);
    EXPECT_TRUE(ref) << "still usable until the end of the frame";
    EXPECT_EQ(o->name(), "o");
    engine.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The doomed object still gets its update in this frame, and is disabled and destroyed after
    // it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    SceneObject* o = engine.CreateObject("o");
    Ref<SceneObject> ref(o);
    engine.Destroy(o, 0.5f);
    engine.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    // At 60 frames a second the delay ends at frame 30. Running to 31 leaves one frame of slack
    // for rounding in the summed time.
    engine.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnlyOverridersAreVisitedPerFrame) {
    static_assert(CallbackMaskOf<Quiet>() == 0);
    // The mask covers per-frame callbacks only: Probe also overrides create, enable and others,
    // yet just the update bit is set. It is computed from the type at compile time.
    static_assert(CallbackMaskOf<Probe>() == CallbackBit(FrameCallback::Update));
}

}  // namespace
