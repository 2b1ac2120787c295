/*
 * Checks scene loading, object look-ups and changes made during an update, with a fresh Engine for
 * each test. The fixture's loader stands in for real scene content: it notes the scene's name and
 * adds one root carrying a Marker, so counting Markers tells which scenes are alive. A requested
 * load takes effect at the end of a frame, so tests run a frame or apply the load themselves
 * before checking the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

struct Hittable {
    virtual ~Hittable() = default;
    virtual int Points() const = 0;
};

struct Target : Component, Hittable {
    int Points() const override { return 5; }
};

struct Marker : Component {};

// Destroys and creates objects from inside the update walk.
struct Churner : Component {
    // Reads as false once the object is destroyed, so later updates do not destroy it again.
    Ref<SceneObject> victim;
    int spawned = 0;
    void OnUpdate() override {
        if (victim) Destroy(victim.Get());
        // Three spawns per Churner, at counts 0, 1 and 2; each spawn has a Churner with its own
        // count, so the population branches.
        if (spawned++ < 3) CreateObject("spawn")->AddComponent<Churner>();
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.project().buildList = {"Loader", "Game"};
        engine.SetSceneLoader([this](Scene& s) {
            loaded.push_back(s.name());
            engine.CreateObject(s.name() + "-root")->AddComponent<Marker>();
            return true;
        });
    }
    Engine engine;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, LoadSceneAppliesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    engine.LoadScene("Loader");
    engine.ApplyPendingSceneLoad();
    SceneObject* kept = engine.CreateObject("kept");
    engine.KeepAcrossScenes(kept);
    Ref<SceneObject> loaderRoot(engine.activeScene().FindRoot("Loader-root"));
    ASSERT_TRUE(loaderRoot);

    // Index 1 in buildList is Game; index 7 below is past its two entries.
    EXPECT_TRUE(engine.LoadScene(1));
    EXPECT_TRUE(loaderRoot) << "the old scene lives until the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(loaderRoot);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loader", "Game"}));
    EXPECT_EQ(FindObject("kept"), kept);
    EXPECT_EQ(FindAll<Marker>().size(), 1u);
    EXPECT_FALSE(engine.LoadScene("Nope"));
    EXPECT_FALSE(engine.LoadScene(7));
}

TEST_F(SceneTest, LookUpsCoverAllLoadedScenesAndInterfaces) {
    SceneObject* a = engine.CreateObject("a");
    a->SetTag("Enemy");
    a->AddComponent<Target>();
    SceneObject* b = engine.CreateObject("b");
    b->SetTag("Enemy");
    engine.KeepAcrossScenes(b);
    SceneObject* c = engine.CreateObject("c", a);
    c->AddComponent<Target>();
    EXPECT_EQ(FindAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(FindAll<Hittable>().size(), 2u);
    EXPECT_EQ(a->GetInChildren<Hittable>()->Points(), 5);
    // The search starts at c itself, so c's own Target is returned, not the one on its parent a.
    EXPECT_EQ(c->GetInParent<Target>(), c->Get<Target>());
    c->SetActive(false);
    EXPECT_EQ(FindAll<Target>().size(), 1u);
    EXPECT_EQ(FindAll<Target>(true).size(), 2u);
    EXPECT_EQ(a->GetAllInChildren<Target>(true).size(), 2u);
}

TEST_F(SceneTest, ObjectsMayBeCreatedAndDestroyedDuringTheUpdateWalk) {
    SceneObject* victim = engine.CreateObject("victim");
    victim->AddComponent<Churner>();
    Churner* c = engine.CreateObject("churner")->AddComponent<Churner>();
    c->victim = victim;
    engine.RunFrames(5);
    EXPECT_EQ(FindObject("victim"), nullptr);
    // c and its three direct spawns already make four.
    EXPECT_GT(FindAll<Churner>().size(), 2u);
}

}  // namespace
