// Whole levels built in code and played through the real pointer path: aim at screen points,
// release, let the shot fly; won when every enemy present at the start has died, lost on
// the player's death.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "game/core/flow/ScoreManager.h"
#include "game/enemies/EnemyController.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace combat_test {
namespace {

class LevelPlayTest : public CombatTest {
protected:
    void SetUp() override {
        // Almost no slow motion after a death, so the seconds a test waits stay close to seconds
        // of game time.
        settings.EnemyPostMortemSlowMotionDuration = 0.01f;
        settings.PlayerPostMortemSlowMotionDuration = 0.01f;
        MakePool();
        ui = engine.CreateObject("UI")->AddComponent<KUI::KUITemplateManager>();
        ui->delayShowGameOver = 0.2f;
        score = ScoreManager::Instance();
    }
    // The default interval of 100 seconds outlasts these tests, so an enemy shoots only when a
    // test passes a shorter one. Without the random offset its timing is the same in each run. The
    // fields are set while the root is inactive, before the components wake.
    EnemyController* Enemy(const Vec3& at, float interval = 100) {
        SceneObject* root = BuildCharacter<EnemyController>("Enemy", "Enemy", "Enemy", at);
        auto* e = root->Get<EnemyController>();
        e->shootingInterval = interval;
        e->startingRandomOffset = false;
        e->AimPoint = root->FindDeep("Muzzle");
        // Turns the enemy to face -x, where the tests place the player.
        root->transform().SetEulerAngles({0, -90, 0});
        root->SetActive(true);
        ++enemies;
        return e;
    }
    // Compares with the enemies made through Enemy, so it means something only after at least one
    // was made: with none, a score of 0 would count as won.
    bool Won() const { return score->Current() == enemies; }
    void AimAndFire(const Vec3& worldTarget) {
        Press(ScreenOf(worldTarget));
        Drag(ScreenOf(worldTarget));
        Release(ScreenOf(worldTarget));
    }
    KUI::KUITemplateManager* ui = nullptr;
    SlotWatch<> lostShown{KUI::KUIActions::ShowLevelLostAction};
    ScoreManager* score = nullptr;
    int enemies = 0;
};

TEST_F(LevelPlayTest, AFlatLevelIsWonByShootingItsEnemy) {
    Ground();
    MakePlayer({-4, 0, 0});
    EnemyController* e = Enemy({4, 0, 0});
    Frames(30);
    AimAndFire(e->WorldCapsuleCenter());
    Seconds(2);
    EXPECT_TRUE(e->dead);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(player->dead);
}

TEST_F(LevelPlayTest, AJumpBetweenPlatformsThenTheShotWins) {
    // The platforms span x = -7 to -3 and 0 to 4 with their tops at y = 0, which leaves a gap of
    // 3. The ground's top is at -8, so the height check below tells a fall from a landing.
    Box("Start", "PlayerPlatform", "Platform", {-5, -0.5f, 0}, {4, 1, 4});
    Box("Goal", "PlayerPlatform", "Platform", {2, -0.5f, 0}, {4, 1, 4});
    Box("Ground", "Ground", "Ground", {0, -8.5f, 0}, {40, 1, 4});
    // With 9 as the launch speed, the aim (-0.55, -1) gives about (4.3, 7.9). That is some 1.6 s
    // in the air and 7 units across, from x = -5 to about 2, the middle of the goal.
    settings.RecoilBaseVelocity = 9;
    MakePlayer({-5, 0, 0});
    EnemyController* e = Enemy({3.5f, 0, 0});
    Frames(30);
    // Aim down and back: the recoil throws the character up and forwards over the gap.
    Fire(FromPivot(-0.55f, -1));
    // Waits for the take-off first, so the platform the player starts on is not taken for the
    // landing.
    ASSERT_TRUE(UntilLanded());
    EXPECT_NEAR(player->transform().position().y, 0, 0.1f) << "on a platform, not the ground below";
    EXPECT_GT(player->transform().position().x, 0) << "on the goal platform";
    EXPECT_EQ(player->currentBullets, 3) << "refilled on landing";
    Frames(10);
    AimAndFire(e->WorldCapsuleCenter());
    Seconds(2);
    EXPECT_TRUE(Won());
}

TEST_F(LevelPlayTest, AnEnemyShotLosesTheLevel) {
    Ground();
    MakePlayer({-4, 0, 0});
    Enemy({4, 0, 0}, 1);
    // Deaths must be on before the enemy's first shot, due after about a second; otherwise the hit
    // would only remove the projectile.
    StartPlayingWithDeaths();
    Seconds(4);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(lostShown.count, 1) << "the level lost screen";
    EXPECT_FALSE(Won());
}

}  // namespace
}  // namespace combat_test
