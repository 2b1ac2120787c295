/*
 * Checks who is called by a Slot, in what order, and what happens when subscriptions change or
 * their owners die. Handlers append to one shared list, so comparing that list after a Raise shows
 * both the calls and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Slot.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// Shared by the tests in this file, so each one clears it before subscribing anything.
std::vector<std::string> gOrder;

struct Listener : Component {
    std::string id;
    // Needed only by RemoveSelf, which has to reach the slot that is calling it.
    Slot<int>* slot = nullptr;
    void OnValue(int v) { gOrder.push_back(id + std::to_string(v)); }
    void RemoveSelf(int) {
        gOrder.push_back(id + "-leaves");
        slot->Remove(this, &Listener::RemoveSelf);
    }
};

TEST(SlotTest, RaisesInSubscriptionOrderAndRemovesByObjectAndMethod) {
    gOrder.clear();
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Listener>();
    auto* b = engine.CreateObject("b")->AddComponent<Listener>();
    a->id = "a";
    b->id = "b";
    Slot<int> slot;
    slot.Raise(1);  // empty: nothing happens
    slot.Add(b, &Listener::OnValue);
    slot.Add(a, &Listener::OnValue);
    // A lambda has no object and method to be removed by, so the returned token is the way to take
    // it out.
    SlotToken t = slot.Add([](int v) { gOrder.push_back("fn" + std::to_string(v)); });
    slot.Raise(2);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"b2", "a2", "fn2"}));
    EXPECT_TRUE(slot.Remove(b, &Listener::OnValue));
    EXPECT_FALSE(slot.Remove(b, &Listener::OnValue));
    EXPECT_TRUE(slot.Remove(t));
    gOrder.clear();
    slot.Raise(3);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"a3"}));
}

TEST(SlotTest, HandlerChangesDuringARaiseApplyFromTheNextRaise) {
    gOrder.clear();
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Listener>();
    auto* b = engine.CreateObject("b")->AddComponent<Listener>();
    a->id = "a";
    b->id = "b";
    Slot<int> slot;
    a->slot = &slot;
    slot.Add(a, &Listener::RemoveSelf);
    slot.Add([&](int) { slot.Add(b, &Listener::OnValue); });
    slot.Raise(1);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"a-leaves"}));
    gOrder.clear();
    // The lambda runs again and adds b a second time, yet b2 appears once, because that new
    // subscription also waits for the next raise.
    slot.Raise(2);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"b2"}));
}

TEST(SlotTest, HandlersOfDestroyedObjectsAreSkipped) {
    gOrder.clear();
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Listener>();
    a->id = "a";
    Slot<int> slot;
    slot.Add(a, &Listener::OnValue);
    engine.Destroy(a->sceneObject());
    // Destruction is carried out by the frame, and the slot must notice it although nobody called
    // Remove.
    engine.RunFrame();
    slot.Raise(1);
    EXPECT_TRUE(gOrder.empty());
}

}  // namespace
