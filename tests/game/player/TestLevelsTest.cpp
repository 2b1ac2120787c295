// The three test levels of data/levels/test, built from their templates with the player
// template, and played through the pointer path: won, lost, and a jump then a win.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/data/DataError.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "game/GameTypes.h"
#include "game/core/flow/ScoreManager.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/Knife.h"
#include "game/level_objects/LimitController.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace combat_test {
namespace {

// Runs whole levels on the shared combat fixture. SetUp prepares the data, the pool and the
// game-over display; a test then calls Load before anything else, because player and enemies are
// filled in there, and afterwards plays with AimAndFire or Fire and asks Won.
class TestLevelsTest : public CombatTest {
protected:
    void SetUp() override {
        // Types are registered before the data is read, so that templates can refer to them.
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
        // Deaths slow time, and the waits in these tests are short. At a scale of 0.1, 0.01 game
        // seconds cost about 0.1 real seconds, which hardly delays what follows.
        settings.EnemyPostMortemSlowMotionDuration = 0.01f;
        settings.PlayerPostMortemSlowMotionDuration = 0.01f;
        MakeTemplatePool(12);
        ui = engine.CreateObject("UI")->AddComponent<KUI::KUITemplateManager>();
        ui->delayShowGameOver = 0.2f;
        score = ScoreManager::Instance();
    }
    // Builds the level and puts the player template on its spawn point; true when all loaded.
    bool Load(const char* level, bool canDie = false) {
        // Created before the first template is loaded, so that it is there to collect errors from
        // the level and the player alike.
        DataErrorCollector errors;
        SceneObject* root = Templates::Load(level).Instantiate();
        if (!root) return false;
        SceneObject* spawn = root->FindDeep("PlayerSpawn");
        if (!spawn) return false;
        // Build hands over an object the engine does not own yet. Position, settings and challenge
        // mode are set in this state, before Adopt takes it into the scene.
        std::unique_ptr<SceneObject> built = Templates::Load("templates/Player").Build();
        if (!built) return false;
        built->transform().SetPosition(spawn->transform().position());
        player = built->Get<PlayerController>();
        player->settings = &settings;
        player->challengeMode = &challenge;
        // Ownership moves to the engine here and built becomes empty; the raw player pointer taken
        // above still refers to the same object.
        engine.Adopt(std::move(built), nullptr);
        if (canDie) StartPlayingWithDeaths();
        enemies = int(FindAll<EnemyController>().size());
        score->SetTarget(enemies);  // as the level manager's set-up does: the win needs every enemy
        // ADD_FAILURE does not stop the test, so all collected errors are printed before the
        // result turns false.
        for (const DataError& e : errors.errors()) ADD_FAILURE() << e.ToString();
        Frames(30);
        return errors.empty();
    }
    // Gives null both when no object has this name and when the object has no EnemyController.
    EnemyController* Named(const char* name) const {
        SceneObject* o = FindObject(name);
        return o ? o->Get<EnemyController>() : nullptr;
    }
    void AimAndFire(const Vec3& worldTarget) {
        // The gesture starts and ends on the same point. The point is projected again for each
        // step, so it follows the target's place on the screen even if the view moves in between.
        Press(ScreenOf(worldTarget));
        Drag(ScreenOf(worldTarget));
        Release(ScreenOf(worldTarget));
    }
    // The first condition keeps a level without enemies from counting as won, since 0 == 0 would
    // hold at once.
    bool Won() const { return enemies > 0 && score->Current() == enemies; }

    KUI::KUITemplateManager* ui = nullptr;
    // Built with the fixture, before SetUp runs, so it is already counting when the level loads.
    SlotWatch<> lostShown{KUI::KUIActions::ShowLevelLostAction};
    ScoreManager* score = nullptr;
    int enemies = 0;
};

// Half a second of settling in Load plus 1.5 here ends at about 2 seconds, before the shooter's
// first shot is due at about 2.5.
TEST_F(TestLevelsTest, TheFlatLevelIsWonByShootingItsShooter) {
    ASSERT_TRUE(Load("levels/test/Flat"));
    EXPECT_EQ(FindAll<LimitController>().size(), 2u);
    ASSERT_EQ(enemies, 1);
    EXPECT_TRUE(player->_onPlatform) << "standing on the ground";
    ASSERT_TRUE(player->gunController) << "the template's gun";
    EXPECT_EQ(player->currentBullets, player->gunController->MaxBullets);
    AimAndFire(Named("Shooter")->WorldCapsuleCenter());
    Seconds(1.5f);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(player->dead);
}

TEST_F(TestLevelsTest, TheFlatLevelIsLostToTheShootersFire) {
    ASSERT_TRUE(Load("levels/test/Flat", true));
    // The wait also has to cover the 0.2 second delay before the lost screen; the count of exactly
    // 1 rules out showing it twice.
    Seconds(6);  // the first aim after 2 s, the shot half a second later, then its flight
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(lostShown.count, 1);
    EXPECT_FALSE(Won());
}

TEST_F(TestLevelsTest, TheJumpLevelIsWonFromTheOtherPlatform) {
    ASSERT_TRUE(Load("levels/test/Jump"));
    settings.RecoilBaseVelocity = 9;
    // Aiming down and to the left throws the player up and to the right. At a recoil speed of 9
    // this direction gives about 4.3 sideways and 7.9 upwards.
    Fire(FromPivot(-0.55f, -1));
    ASSERT_TRUE(UntilLanded());
    EXPECT_GT(player->transform().position().x, 0) << "on the goal platform";
    EXPECT_NEAR(player->transform().position().y, 0, 0.1f);
    Frames(10);
    AimAndFire(Named("Shooter")->WorldCapsuleCenter());
    Seconds(1.5f);
    EXPECT_TRUE(Won());
}

// Load set the target to the number of enemies found, so the walker's death alone does not win;
// Won is asked after both are dead.
TEST_F(TestLevelsTest, ThePatrolLevelHasAWalkerAndAStabber) {
    ASSERT_TRUE(Load("levels/test/Patrol", true));
    EnemyController* walker = Named("Patroller");
    EnemyController* stabber = Named("Stabber");
    ASSERT_TRUE(walker && stabber);
    ASSERT_TRUE(walker->autoMove);
    float x0 = walker->transform().position().x;
    Seconds(1);
    EXPECT_NE(walker->transform().position().x, x0) << "walking its route";
    EXPECT_EQ(stabber->_attackKind, EnemyController::AttackKind::Stabber);
    ASSERT_TRUE(stabber->knife);
    EXPECT_TRUE(stabber->knife->sceneObject()->activeInHierarchy()) << "the knife outfit";
    // Aims at where the walker is now, not ahead of it, so the projectile must arrive before it
    // has walked out of the line.
    AimAndFire(walker->WorldCapsuleCenter());
    Seconds(1);
    EXPECT_TRUE(walker->dead) << "hit on its walk";
    Seconds(2);  // its body, in the line of fire, is removed after DeathEnemiesDisappearTime
    AimAndFire(stabber->WorldCapsuleCenter());
    Seconds(1.5f);
    EXPECT_TRUE(stabber->dead);
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace combat_test
