// Level loading: the template loader's frames and waits, the level number against the
// template list (wrapping, challenge mode, the next level, an empty slot), its errors, the
// level label, and loading levels as scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/LoadSavedLevel.h"
#include "game/core/levels/SceneLevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/levels/UISetLevelIndex.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using kbtest::ScratchDir;
using Korvel::LevelManagement::LevelLoadManager;
using Korvel::LevelManagement::LevelSetTemplate;
using Korvel::LevelManagement::SceneLevelManager;
using Korvel::LevelManagement::TemplateLevelManager;

// Runs the level loaders on a small project written to a scratch directory, with no level set-up
// attached. WriteLevels creates the files, the fixture starts a game on them, and LoadAndWait
// makes a request and steps frames until the loaded notice arrives. A request removes the old
// level, waits, builds the new one, waits again and then raises the notice, so nothing appears
// unless frames run and game time passes. The handlers record the time of each notice, and the
// tests use both the counts and the times.
constexpr int kTemplates = 10;

// Ten level templates L0..L9, a list of them, one with an empty slot, an empty one, and two
// scenes.
void WriteLevels(const ScratchDir& data) {
    data.Write("project.json", R"({"tags": ["Untagged", "Enemy"], "layers": {"0": "Default"},
                                   "buildList": ["Boot", "SceneA", "SceneB"]})");
    std::string list;
    for (int i = 0; i < kTemplates; ++i) {
        // A raw string ends at the first )" so the digit and the closing quote are added outside
        // it. For i = 4 the pieces join to {"name": "L4"}, and the list entry to {"template":
        // "levels/L4"}.
        data.Write("levels/L" + std::to_string(i) + ".json", R"({"name": "L)" + std::to_string(i) + "\"}");
        list += std::string(i ? ", " : "") + R"({"template": "levels/L)" + std::to_string(i) + "\"}";
    }
    data.Write("assets/Levels.json", R"({"type": "LevelSetTemplate", "levelTemplates": [)" + list + "]}");
    data.Write("assets/Holey.json", R"({"type": "LevelSetTemplate", "levelTemplates":
        [{"template": "levels/L0"}, null, {"template": "levels/L2"}]})");
    data.Write("assets/Empty.json", R"({"type": "LevelSetTemplate", "levelTemplates": []})");
    // Cut off inside the children array on purpose, so it cannot be parsed. The set below puts it
    // in slot 1, between two good levels.
    data.Write("levels/Broken.json", R"({"name": "Broken", "children": [)");
    data.Write("assets/Broken.json", R"({"type": "LevelSetTemplate", "levelTemplates":
        [{"template": "levels/L0"}, {"template": "levels/Broken"}, {"template": "levels/L2"}]})");
    data.Write("assets/Challenge.json", R"({"type": "SharedBool"})");
    // The challenge list is the one with the empty slot, so tests of that slot have to ask for a
    // challenge level.
    data.Write("assets/Loader.json", R"({"type": "TemplateLevelManager", "levelSet": {"asset": "assets/Levels"},
        "levelChallengeSet": {"asset": "assets/Holey"}, "challengeMode": {"asset": "assets/Challenge"},
        "customLevelSpawnPos": [1, 2, 3]})");
    data.Write("assets/Scenes.json",
               R"({"type": "LevelSetScene", "levelScenes": [{"sceneName": "SceneA"}, {"sceneName": "SceneB"}]})");
    data.Write("assets/SceneLoader.json", R"({"type": "SceneLevelManager", "levelSet": {"asset": "assets/Scenes"}})");
    data.Write("scenes/Boot.json", R"({"roots": []})");
    data.Write("scenes/SceneA.json", R"({"roots": [{"name": "A"}]})");
    data.Write("scenes/SceneB.json", R"({"roots": [{"name": "B"}]})");
}

class LevelLoadingTest : public ::testing::Test {
protected:
    // The comma expression writes the files before the game is constructed on their path. It
    // relies on data being declared before game, which also means the directory outlives the game.
    LevelLoadingTest() : game((WriteLevels(data), data.path())) {
        loader = engine::AssetDatabase::Load<TemplateLevelManager>("assets/Loader");
        // Only the loader is under test here: no level set-up on load.
        LevelLoadManager::OnLevelLoaded.Remove(LevelManager::Instance(), &LevelManager::SetupLevel);
        loaded = LevelLoadManager::OnLevelLoaded.Add([this] { loadedAt.push_back(engine::Time::timeAsDouble()); });
        preLoad = LevelLoadManager::OnPreLevelLoad.Add([this] { preLoadAt.push_back(engine::Time::timeAsDouble()); });
    }
    // The handlers capture this and the loader's actions are static, so they are removed before
    // the vectors they write to are destroyed.
    ~LevelLoadingTest() override {
        LevelLoadManager::OnLevelLoaded.Remove(loaded);
        LevelLoadManager::OnPreLevelLoad.Remove(preLoad);
    }
    std::string Built() const { return loader->InstantiatedLevel() ? loader->InstantiatedLevel()->name() : ""; }
    // Compares with the count taken before the request, so a notice from an earlier load cannot
    // end the wait. The challenge flag only picks the kind of request; the shared challenge mode
    // is set by the caller.
    void LoadAndWait(int index, bool challenge = false) {
        size_t before = loadedAt.size();
        challenge ? loader->RequestLoadChallengeLevel(index) : loader->RequestLoadLevel(index);
        ASSERT_TRUE(game.FramesUntil([&] { return loadedAt.size() > before; }, 200)) << "level " << index;
    }

    ScratchDir data;
    HeadlessGame game;
    TemplateLevelManager* loader = nullptr;
    std::vector<double> loadedAt, preLoadAt;
    engine::SlotToken loaded = 0, preLoad = 0;
};

TEST_F(LevelLoadingTest, ALoadRemovesTheOldLevelAtOnceAndBuildsTheNewOneAfterTwoWaits) {
    ASSERT_NE(loader, nullptr);
    LoadAndWait(4);
    // The Ref turns false when its object is destroyed, which lets the test see the removal itself
    // and not only that the loader has dropped its pointer.
    engine::Ref<engine::SceneObject> old = loader->InstantiatedLevel();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->transform().position(), (engine::Vec3{1, 2, 3})) << "placed at the spawn position";

    double requested = engine::Time::timeAsDouble();
    loader->RequestLoadLevel(5);
    EXPECT_EQ(preLoadAt.size(), 2u) << "the pre-load notice comes with the request";
    game.Frames(1);
    EXPECT_FALSE(old) << "the old level is gone by the end of the request's frame";
    game.Seconds(TemplateLevelManager::kLoadWaitSeconds - 0.05f);
    EXPECT_EQ(Built(), "") << "not built before two frames and 0.3 s";
    ASSERT_TRUE(game.FramesUntil([&] { return Built() == "L5"; }, 60));
    EXPECT_EQ(loadedAt.size(), 1u) << "the loaded notice waits as long again";
    ASSERT_TRUE(game.FramesUntil([&] { return loadedAt.size() == 2; }, 60));
    // There is one wait before the build and another before the notice, so at least 2 x 0.3 = 0.6
    // s lie between request and notice.
    EXPECT_GE(loadedAt.back() - requested, 2 * TemplateLevelManager::kLoadWaitSeconds);
}

TEST_F(LevelLoadingTest, TheLevelNumberWrapsOverTheTemplatesWhileItKeepsCounting) {
    struct Case {
        int index;
        bool challenge;
        const char* built;
        int number;
    };
    // The challenge list is [L0, empty, L2]; challenge mode keeps the last normal number (57).
    for (const Case& c :
         {Case{0, false, "L0", 0}, Case{10, false, "L0", 10}, Case{57, false, "L7", 57}, Case{3, true, "L0", 57}}) {
        auto* challenge = engine::AssetDatabase::Load<SharedBool>("assets/Challenge");
        challenge->SetValue(c.challenge);
        LoadAndWait(c.index, c.challenge);
        EXPECT_EQ(Built(), c.built) << "level " << c.index;
        EXPECT_EQ(loader->currLevelIndex, c.number) << "level " << c.index;
    }
}

TEST_F(LevelLoadingTest, TheNextLevelReducesTheNumberAndAnEmptySlotIsSkippedOnce) {
    // From 9 the next number is 10, which is stored as 10 mod 10 = 0. A direct request for 10
    // would build the same L0 but keep 10.
    loader->currLevelIndex = 9;
    loader->LoadNextLevel();
    ASSERT_TRUE(game.FramesUntil([&] { return !loadedAt.empty(); }, 200));
    EXPECT_EQ(Built(), "L0");
    EXPECT_EQ(loader->currLevelIndex, 0) << "unlike a direct request, the next level is reduced";

    engine::AssetDatabase::Load<SharedBool>("assets/Challenge")->SetValue(true);
    LoadAndWait(1, /*challenge=*/true);
    EXPECT_EQ(Built(), "L2") << "the empty slot 1 is skipped";
    EXPECT_EQ(loader->currLevelIndex, 2) << "the skip sets the number, in challenge mode too";
}

TEST_F(LevelLoadingTest, AnEmptyListOrANegativeNumberIsReportedAndTheLevelStays) {
    LoadAndWait(3);
    engine::Ref<engine::SceneObject> current = loader->InstantiatedLevel();
    game.log().Clear();

    loader->RequestLoadLevel(-3);
    LevelSetTemplate* normal = loader->levelSet;
    loader->levelSet = engine::AssetDatabase::Load<LevelSetTemplate>("assets/Empty");
    loader->RequestLoadLevel(1);
    loader->levelSet = normal;
    // Longer than both waits of a load, so a request that had wrongly gone ahead would have
    // replaced L3 by now.
    game.Seconds(1);
    EXPECT_TRUE(current) << "nothing was removed";
    EXPECT_EQ(Built(), "L3");
    EXPECT_EQ(loadedAt.size(), 1u);
    ASSERT_EQ(game.log().errors().size(), 2u);
    EXPECT_EQ(game.log().errors()[0], "Level index out of range");
    EXPECT_NE(game.log().errors()[1].find("There are no levels"), std::string::npos) << game.log().errors()[1];
}

TEST_F(LevelLoadingTest, ALevelThatCannotBeLoadedIsReportedOnceAndTheNextOnePlayed) {
    loader->levelSet = engine::AssetDatabase::Load<LevelSetTemplate>("assets/Broken");
    game.log().Clear();
    for (int round = 0; round < 2; ++round) {
        // 4 mod 3 = 1 is the broken slot, so the loader moves on to number 5, and 5 mod 3 = 2
        // builds L2. The second round meets the same broken level again to show that the report is
        // not repeated.
        LoadAndWait(4);  // slot 1 of the three
        EXPECT_EQ(Built(), "L2");
        EXPECT_EQ(loader->currLevelIndex, 5) << "the player goes on to the next level number";
    }
    int passedOver = 0;
    for (const std::string& line : game.log().errors())
        passedOver += line.find("levels/Broken cannot be loaded; the next level is played") != std::string::npos;
    EXPECT_EQ(passedOver, 1) << "reported once";
}

TEST_F(LevelLoadingTest, AStoppedClockHoldsTheLoad) {
    engine::Time::SetTimeScale(0);
    loader->RequestLoadLevel(2);
    // With the time scale at 0 the frames pass but the clock stands still. The request is kept,
    // and the load finishes once time runs again.
    game.Frames(120);
    EXPECT_EQ(Built(), "") << "the 0.3 s waits are game time";
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(game.FramesUntil([&] { return Built() == "L2"; }, 60));
}

TEST_F(LevelLoadingTest, TheLevelLabelShowsTheNumberFromOne) {
    loader->currLevelIndex = 57;
    engine::SceneObject* label = engine::CreateObject("Label");
    label->AddComponent<engine::Text>();
    // The label is inactive while UISetLevelIndex is added, so Text and the level number are both
    // in place when it goes active. The number counts from 0, so 57 reads as 58.
    label->SetActive(false);
    label->AddComponent<UISetLevelIndex>();
    label->SetActive(true);
    EXPECT_EQ(label->Get<engine::Text>()->text, "Level 58") << "the one loaded loader, found by its type";
}

TEST_F(LevelLoadingTest, SceneLevelsLoadByNameAndTellWhenTheSceneIsUp) {
    auto* scenes = engine::AssetDatabase::Load<SceneLevelManager>("assets/SceneLoader");
    ASSERT_NE(scenes, nullptr);
    scenes->RequestLoadLevel(3);
    EXPECT_EQ(scenes->currLevelIndex, 3);
    EXPECT_TRUE(loadedAt.empty()) << "not before the scene is up";
    // The scene change takes effect within a frame, not inside the request. Scenes wrap like
    // templates: 3 mod 2 = 1 is SceneB, and the saved level 4 below gives 4 mod 2 = 0, SceneA.
    game.Frames(1);
    EXPECT_EQ(game.engine().activeScene().name(), "SceneB") << "3 mod 2 scenes";
    EXPECT_EQ(loadedAt.size(), 1u);

    kbtest::StoreSavedLevel(4);
    engine::SceneObject* starter = engine::CreateObject("Starter");
    starter->SetActive(false);
    // The manager is assigned while the object is still inactive, so the component has it when
    // activation makes it load the saved level.
    starter->AddComponent<LoadSavedLevel>()->levelManager = scenes;
    starter->SetActive(true);
    game.Frames(1);
    EXPECT_EQ(game.engine().activeScene().name(), "SceneA") << "saved level 4 is scene 0";
    EXPECT_EQ(scenes->currLevelIndex, 4);
}

}  // namespace
