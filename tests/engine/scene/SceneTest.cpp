/*
 * Checks how scenes are loaded, how objects survive or die with them, and how they are found. The
 * fixture gives the engine a build list of two scenes and a loader callback that puts one marked
 * root object into whatever scene is loaded. Tests change the object tree through that engine, run
 * a frame where a change is due at its end, and then query through free functions such as
 * FindObject and FindAll, which take no engine argument. Two walkers built on ForEachObject act as
 * the plain reference for the typed look-ups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// A bare interface that does not derive from Component, so finding it means crossing from a
// component to an unrelated base class.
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
    Ref<SceneObject> victim;
    int spawned = 0;
    void OnUpdate() override {
        // The Ref tests false once its object is gone, so later updates skip the call. Spawned
        // Churners have no victim set.
        if (victim) Destroy(victim.Get());
        // Compares the old count, so each Churner spawns on its first three updates only. Its
        // spawns do the same, which makes the set of objects grow while it is being walked.
        if (spawned++ < 3) CreateObject("spawn")->AddComponent<Churner>();
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.project().buildList = {"Loader", "Game"};
        // Leaves one Marker per loaded scene, so a count of Markers shows whether the previous
        // scene's objects went away.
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
    // Makes "Loader" the active scene without running a frame, so that the objects below are set
    // up against it.
    engine.ApplyPendingSceneLoad();
    SceneObject* kept = engine.CreateObject("kept");
    engine.KeepAcrossScenes(kept);
    Ref<SceneObject> loaderRoot(engine.activeScene().FindRoot("Loader-root"));
    ASSERT_TRUE(loaderRoot);

    // The index counts from zero in the build list, so 1 is "Game".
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
    // b has been moved to the persistent objects and must still be counted along with a.
    EXPECT_EQ(FindAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(FindAll<Hittable>().size(), 2u);
    EXPECT_EQ(a->GetInChildren<Hittable>()->Points(), 5);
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
    // Enough frames for the remaining Churner to use up its three spawns, so it and they alone
    // exceed the expected two.
    engine.RunFrames(5);
    EXPECT_EQ(FindObject("victim"), nullptr);
    EXPECT_GT(FindAll<Churner>().size(), 2u);
}

// The order and the walk a plain depth-first search with dynamic_cast gives.
template <class T>
std::vector<T*> WalkAll(bool includeInactive) {
    std::vector<T*> out;
    Engine::Get().ForEachObject(
        [&](SceneObject* o) {
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}
// The walk has no early exit, so it visits everything and keeps the first match. It passes over
// components already marked destroyed, which WalkAll does not do.
template <class T>
T* WalkFirst(bool includeInactive) {
    T* found = nullptr;
    Engine::Get().ForEachObject(
        [&](SceneObject* o) {
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !found && !c->destroyed()) found = t;
        },
        includeInactive);
    return found;
}

TEST_F(SceneTest, LookUpsFollowTheHierarchyThroughEveryKindOfChange) {
    SceneObject* a = engine.CreateObject("a");
    a->AddComponent<Target>();
    SceneObject* b = engine.CreateObject("b");
    b->AddComponent<Marker>();
    b->AddComponent<Target>();
    SceneObject* b1 = engine.CreateObject("b1", b);
    b1->AddComponent<Target>();
    SceneObject* c = engine.CreateObject("c");
    Target* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and must keep this order: "component added" fills late, which
    // a later step destroys, and b1 has to be under a before a is destroyed.
    const Step steps[] = {
        {"built", [] {}},
        {"sibling moved first", [&] { c->transform().SetSiblingIndex(0); }},
        {"component added", [&] { late = c->AddComponent<Target>(); }},
        {"child reparented", [&] { b1->transform().SetParent(&a->transform()); }},
        {"parent deactivated", [&] { a->SetActive(false); }},
        {"kept across scenes", [&] { engine.KeepAcrossScenes(c); }},
        {"parent reactivated", [&] { a->SetActive(true); }},
        {"component destroyed, pending", [&] { Destroy(late); }},
        {"object destroyed, pending", [&] { Destroy(a); }},
        {"end of frame", [&] { engine.RunFrame(); }},
        {"new object", [&] { engine.CreateObject("d", b)->AddComponent<Target>(); }},
    };
    for (const Step& step : steps) {
        // Most steps run no frame, so the look-ups must be right immediately after the change, not
        // just at the next frame.
        step.change();
        for (bool inactive : {false, true}) {
            EXPECT_EQ(FindAll<Target>(inactive), WalkAll<Target>(inactive)) << step.what;
            EXPECT_EQ(FindAll<Hittable>(inactive), WalkAll<Hittable>(inactive)) << step.what;
            EXPECT_EQ(FindFirst<Hittable>(inactive), WalkFirst<Hittable>(inactive)) << step.what;
        }
    }
    // b1 was moved under a and went with it, and c lost its Target, which leaves two.
    EXPECT_EQ(FindAll<Target>().size(), 2u) << "b's and d's";
}

}  // namespace
