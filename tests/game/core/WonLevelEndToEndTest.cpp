// A won level from end to end on the real game scene: saved level 2, a tap on the start hand,
// every enemy killed the way an enemy dies, the level complete screen, the progress on disk,
// and its continue button loading level 3.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/save/GameData.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

// Dies as an enemy does: one kill counted, then the named event.
struct StandInEnemy : engine::Component {
    void Die() {
        ScoreManager::Instance()->AddToCurrent(1);
        Korvel::EventManager::Invoke("EnemyDied");
    }
};

engine::SceneObject* BuiltLevel() { return LevelManager::Instance()->templateLevelManager->InstantiatedLevel(); }

TEST(WonLevelEndToEndTest, FromTheStartHandToTheLevelCompleteScreenAndOnToTheNextLevel) {
    kbtest::HeadlessGame game;
    GameData saved;
    saved.Initialize();
    saved.LastUnlockedLevel = 2;
    engine::Json prefs = {{"0.9", saved.ToJson().dump()}};
    std::ofstream(game.dataDir() / engine::Prefs::kFileName) << prefs.dump();
    engine::Prefs::Load();

    ASSERT_TRUE(game.LoadScene("Game"));
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() && ScoreManager::Instance()->Target() == 2; }));
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == Status::MainMenu; }));
    EXPECT_EQ(BuiltLevel()->name(), "Level_02") << "whose two enemies are the win target";

    game.Seconds(0.5f);
    game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::Instance()->status == Status::Playing; }, 5));

    std::vector<StandInEnemy*> enemies;
    for (engine::SceneObject* o : engine::FindAllWithTag("Enemy")) enemies.push_back(o->AddComponent<StandInEnemy>());
    ASSERT_EQ(enemies.size(), 2u);
    for (StandInEnemy* e : enemies) {
        e->Die();
        game.Frames(1);
    }
    PlayerController::Instance->_onPlatform = true;  // the player's grounding reports it standing

    auto* screen = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.FramesUntil(
        [&] { return !screen->Hidden && screen->ButtonContinue->sceneObject()->activeInHierarchy(); }, 300));
    EXPECT_EQ(GameManager::Instance()->status, Status::Celebrating);
    EXPECT_TRUE(screen->animator->sceneObject()->activeInHierarchy()) << "the popup is up";
    EXPECT_EQ(kbtest::StoredLevelOnDisk(game), 3) << game.PrefsFileText();

    game.Tap(kbtest::ScreenCenterOf(screen->ButtonContinue->sceneObject()));
    ASSERT_TRUE(game.FramesUntil([] {
        return GameManager::Instance()->status == Status::MainMenu && BuiltLevel() &&
               BuiltLevel()->name() == "Level_03";
    }));
    EXPECT_EQ(LevelManager::Instance()->Current(), 3);
    EXPECT_TRUE(screen->Hidden);
    EXPECT_TRUE(game.dataErrors().empty());
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
