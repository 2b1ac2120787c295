// project.json into ProjectSettings (the fixture's and the game's own), and scenes built from
// data by the engine's LoadScene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/DataPaths.h"
#include "engine/data/DataStartup.h"
#include "engine/data/ProjectLoader.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

TEST(ProjectSettingsData, TheGamesProjectFileLoadsWithItsMatrix) {
    TempDataRoot scratch;  // restores the root afterwards
    // The game's real data replaces the scratch root, which here serves only to put the earlier
    // root back.
    DataPaths::SetRoot(KB_SOURCE_DATA_DIR);
    LogCapture log;
    ProjectSettings p;
    ASSERT_TRUE(LoadProjectSettings(p)) << log.errors().front();
    // The count is exact, so adding or removing a tag in the game's project file means changing
    // this number too.
    EXPECT_EQ(p.tags.size(), 16u);
    EXPECT_TRUE(p.HasTag("skin_prop") && p.HasTag("MainCamera") && p.HasTag("Plant"));
    // Finds a layer's index by its name. A missing name fails the test but still answers 0, so the
    // checks after it go on, then with the index of Default.
    auto layer = [&](std::string_view name) {
        for (int i = 0; i < kLayerCount; ++i)
            if (p.layers[size_t(i)] == name) return i;
        ADD_FAILURE() << "no layer " << name;
        return 0;
    };
    EXPECT_EQ(layer("Default"), 0);
    EXPECT_EQ(layer("UI"), 5);
    EXPECT_EQ(layer("PlayerProjectile"), 13);
    EXPECT_EQ(layer("Trigger"), 17);
    // Layers keep the index they are given, and an index without a name stays empty instead of
    // closing up.
    EXPECT_TRUE(p.layers[3].empty());
    struct Pair {
        const char *a, *b;
        bool collide;
    };
    // Two pairs name the same layer twice, which covers the diagonal of the matrix: player
    // projectiles and shells each ignore their own kind.
    for (const Pair& c :
         {Pair{"PlayerProjectile", "Player", false}, Pair{"PlayerProjectile", "Enemy", true},
          Pair{"EnemyProjectile", "Enemy", false}, Pair{"EnemyProjectile", "Player", true},
          Pair{"PlayerProjectile", "EnemyProjectile", false}, Pair{"PlayerProjectile", "PlayerProjectile", false},
          Pair{"Shell", "Ground", true}, Pair{"Shell", "PlayerPlatform", true}, Pair{"Shell", "Player", false},
          Pair{"Shell", "Shell", false}, Pair{"Player", "Platform", true}, Pair{"Ragdoll", "Ground", true}}) {
        EXPECT_EQ(p.LayersCollide(layer(c.a), layer(c.b)), c.collide) << c.a << " / " << c.b;
        EXPECT_EQ(p.LayersCollide(layer(c.b), layer(c.a)), c.collide) << "symmetric: " << c.b << " / " << c.a;
    }
    // Stops here on a short list, before the two indexed reads. The first two scenes are checked
    // by position, WeaponRoom only for being somewhere in the list.
    ASSERT_GE(p.buildList.size(), 2u);
    EXPECT_EQ(p.buildList[0], "Loader");
    EXPECT_EQ(p.buildList[1], "Game");
    EXPECT_NE(std::find(p.buildList.begin(), p.buildList.end(), "WeaponRoom"), p.buildList.end());
}

TEST(ProjectSettingsData, BadEntriesAreReportedWithTheirPointers) {
    TempDataRoot root;
    // Four mistakes in one file: a tag given twice, a layer index above 31, a collision with an
    // unknown layer and a key in the wrong case. Loading goes on past each, so one run reports
    // them all.
    root.Write("project.json", R"({"tags": ["Player", "Player"], "layers": {"0": "Default", "40": "Far"},
                                    "collisions": {"ignore": [["Default", "Lava"]]}, "buildlist": []})");
    LogCapture log;
    ProjectSettings p;
    EXPECT_FALSE(LoadProjectSettings(p));
    // The order is part of the check: the unknown key is reported first although it stands last in
    // the text, then tags, layers and collisions.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "data/project.json: /buildlist: expected \"tags\", \"layers\", \"collisions\" or "
                                "\"buildList\", found \"buildlist\"",
                                "data/project.json: /tags/1: expected each of the tags once, found \"Player\"",
                                "data/project.json: /layers/40: expected a layer index 0-31, found \"40\"",
                                "data/project.json: /collisions/ignore/0: expected a layer named in \"layers\", found "
                                "\"Lava\""}));
    // Even after a failed load the usable tags are there: Untagged, which the file does not list,
    // and Player once.
    EXPECT_EQ(p.tags, (std::vector<std::string>{"Untagged", "Player"}));
}

// Gives each test an engine and its own copy of the good fixture, so a test may change or delete
// data files without touching the source tree. The copy has to be in place before InitData reads
// it.
class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        root.CopyFrom(Fixture("good"));
        ASSERT_TRUE(InitData(root.path()));
    }
    Engine engine;
    TempDataRoot root;
};

TEST_F(SceneDataTest, InitDataGivesTheEngineTheProject) {
    // The engine is a member and so is built before SetUp calls InitData; the project has to reach
    // an engine that already exists.
    EXPECT_EQ(engine.project().buildList, (std::vector<std::string>{"Boot", "Main"}));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_FALSE(engine.project().LayersCollide(8, 9));
}

TEST_F(SceneDataTest, LoadSceneBuildsFromDataAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Boot"));
    engine.RunFrame();
    SceneObject* keeper = FindObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->Get<Counter>()->hits, 1);
    // Has to happen before the next scene replaces this one. Comparing the pointer afterwards
    // shows that the same object survived, not a new one of the same name.
    KeepAcrossScenes(keeper);

    ASSERT_TRUE(engine.LoadScene("Main"));
    // LoadScene has only asked for the change so far: until the frame has run, the old objects are
    // found and the new ones are not.
    EXPECT_NE(FindObject("BootOnly"), nullptr) << "nothing changes before the end of the frame";
    EXPECT_EQ(FindObject("World"), nullptr);
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene().name(), "Main");
    EXPECT_EQ(FindObject("BootOnly"), nullptr);
    EXPECT_EQ(FindObject("Keeper"), keeper);
    SceneObject* world = FindObject("World");
    SceneObject* hero = FindObject("Hero");
    ASSERT_NE(world, nullptr);
    ASSERT_NE(hero, nullptr);
    // The expected objects are looked up by path below Hero, so a reference that ended at an
    // object of the same name elsewhere would fail.
    EXPECT_EQ(world->Get<Mover>()->target.Get(), hero->FindChild("Body")) << "references across the scene's roots";
    EXPECT_EQ(hero->Get<Mover>()->target.Get(), hero->FindChild("Body/Gun"));
    EXPECT_EQ(hero->layer(), 8);
    // World and Hero are the two roots; the kept object is not counted among those of the new
    // scene.
    ASSERT_EQ(engine.activeScene().roots().size(), 2u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SceneDataTest, ASceneWithoutAFileStaysEmpty) {
    // The file goes after InitData has run, so the project still lists the scene and only its
    // loading finds nothing.
    root.Remove("scenes/Boot.json");
    LogCapture log;
    engine.LoadScene("Boot");
    engine.RunFrame();
    EXPECT_TRUE(engine.activeScene().roots().empty());
    // Guards the read of the first error below; further errors would not fail the test.
    ASSERT_FALSE(log.errors().empty());
    EXPECT_EQ(log.errors()[0], "data/scenes/Boot.json: expected an existing file, found none");
}

}  // namespace
