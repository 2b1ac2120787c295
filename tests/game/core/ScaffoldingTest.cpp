/*
 * Checks the pieces that keep one manager alive across scenes and let objects talk by event name.
 * The fixture gives each test its own engine, whose scene loader succeeds without adding anything,
 * so whatever is found after a load must have survived it. Singletons are made on first request or
 * taken from the scene, events go through a registry that needs a live EventManager, and a second
 * preserved object gives way to the first. Creation order matters throughout, since the earliest
 * object wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/PreserveInScenes.h"
#include "game/core/Singleton.h"
#include "tests/support/LogCapture.h"

using namespace engine;

// At global scope, like the game's managers, so its object name is the plain type name.
class TestManager : public Singleton<TestManager> {
public:
    // Counts runs of OnCreate, so a second creation shows up even if the same pointer comes back.
    int created = 0;
    void OnCreate() override {
        ++created;
        // Instance() must already know this object here; otherwise asking for it during creation
        // would start building another one.
        EXPECT_EQ(Instance(), this) << "a created manager may ask for itself while it is being made";
    }
};

namespace {

// Writes its id to a log shared with other counters, which makes the order between listeners
// visible. The log must be set before Heard runs, as it is used without a check.
struct Counter : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Heard() { log->push_back(id); }
};

class ScaffoldingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.project().buildList = {"A", "B"};
        engine.SetSceneLoader([](Scene&) { return true; });
    }
    Engine engine;
    kbtest::LogCapture logged;
};

TEST_F(ScaffoldingTest, SingletonIsCreatedOnceNamedAfterItsTypeAndSurvivesSceneLoads) {
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sceneObject()->name(), "TestManager (Singleton)");
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_EQ(m->created, 1);
    engine.LoadScene("B");
    // The load is only requested above; running a frame lets it happen before the singleton is
    // asked for again.
    engine.RunFrame();
    EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(ScaffoldingTest, SingletonPrefersTheComponentAlreadyInTheScene) {
    // The component has to be placed before the first call to Instance(), which would otherwise
    // make its own object.
    TestManager* placed = engine.CreateObject("Managers")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
}

TEST_F(ScaffoldingTest, EventManagerRegistryFindsCreatesAndInvokesInOrder) {
    EXPECT_EQ(Korvel::EventManager::instance(), nullptr);
    EXPECT_EQ(logged.lines(), (std::vector<std::string>{"Event Manager is missing."}));

    auto* manager = engine.CreateObject("Events")->AddComponent<Korvel::EventManager>();
    auto* second = engine.CreateObject("Events2")->AddComponent<Korvel::EventManager>();
    EXPECT_EQ(Korvel::EventManager::instance(), manager) << "a later manager does not replace a live one";
    (void)second;

    std::vector<std::string> heard;
    auto* a = engine.CreateObject("a")->AddComponent<Counter>();
    auto* b = engine.CreateObject("b")->AddComponent<Counter>();
    a->log = b->log = &heard;
    a->id = "a";
    b->id = "b";
    // With false as the last argument an unknown event name is refused and no record is made. With
    // true the first call makes the record and the second reuses it, hence a size of 1.
    EXPECT_FALSE(Korvel::EventManager::StartListening("EnemyDied", a, &Counter::Heard, false));
    EXPECT_TRUE(manager->eventDictionary.empty());
    EXPECT_TRUE(Korvel::EventManager::StartListening("EnemyDied", b, &Counter::Heard, true));
    EXPECT_TRUE(Korvel::EventManager::StartListening("EnemyDied", a, &Counter::Heard, true));
    EXPECT_EQ(manager->eventDictionary.size(), 1u);
    Korvel::EventManager::Invoke("EnemyDied");
    Korvel::EventManager::Invoke("Nobody");
    // The order is that of listening, b then a, although a was created first. Invoking a name
    // without a record does nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(Korvel::EventManager::StopListening("EnemyDied", b, &Counter::Heard));
    EXPECT_FALSE(Korvel::EventManager::StopListening("Nobody", b, &Counter::Heard));

    // A duplicate record cannot come from StartListening; if one exists, the first wins.
    manager->eventDictionary.push_back({"EnemyDied", std::make_unique<Slot<>>()});
    // Only a still listens in the first record and the added one has no listeners, so an empty log
    // would mean the wrong record was used.
    heard.clear();
    Korvel::EventManager::Invoke("EnemyDied");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(ScaffoldingTest, SecondPreservedObjectDestroysItselfAtCreation) {
    SceneObject* first = engine.CreateObject("first");
    first->AddComponent<PreserveInScenes>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
    // plain pointer would dangle.
    Ref<SceneObject> second(engine.CreateObject("second"));
    second->AddComponent<PreserveInScenes>();
    engine.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(first->scene(), &engine.persistentScene());
    EXPECT_EQ(PreserveInScenes::instance.Get(), first->Get<PreserveInScenes>());
}

}  // namespace
