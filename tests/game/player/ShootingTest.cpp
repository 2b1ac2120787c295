/*
 * Checks the player's shooting rules: when a bullet is spent, refused or refilled, how hard the
 * recoil pushes, and how projectiles behave in slow motion and on reuse. The fixture starts with a
 * player settled on the ground. Tests then either fire through the pointer, as a finger would, or
 * hang the player in the air and call the shot directly, which leaves landing out of the bullet
 * count.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "game/hud/UIProjectileCounter.h"

namespace combat_test {
namespace {

class ShootingTest : public CombatTest {
protected:
    void SetUp() override {
        MakePool();
        Ground();
        MakePlayer();
        Frames(30);  // settles on the ground: landed, magazine full
    }
    // Puts the player in the air with an empty field of fire: no landing, no owed bullet.
    void Airborne(int bullets) {
        // Kinematic, the player hangs at this height however long a test waits. A test that needs
        // recoil to move it must turn this off again.
        player->rb->SetIsKinematic(true);
        player->transform().SetPosition({0, 10, 0});
        player->_onPlatform = false;
        player->canGroundCheck = false;
        player->currentBullets = bullets;
    }
    void ShootAt(Vec2 dir) {
        // The aim goes into the input first, since the call to shoot is given no direction.
        input->SetAimingDirection(dir.Normalized());
        player->Shoot(1);
    }
    void WaitReal(float s) { Seconds(s); }
};

TEST_F(ShootingTest, AShotFromTheGroundIsPaidWhenLeavingItAndLandingRefills) {
    ASSERT_TRUE(player->_onPlatform);
    ASSERT_EQ(player->currentBullets, 3);
    // The watches start after the fixture's settling frames, so the first landing is not counted
    // and the single reset below belongs to the jump.
    SlotWatch removed(Korvel::GameUI::UIProjectileCounter::OnRemove);
    SlotWatch reset(Korvel::GameUI::UIProjectileCounter::OnReset);
    Fire(FromPivot(0.2f, -1));  // finger below the arm: the recoil throws the character up
    EXPECT_TRUE(player->_firstJump);
    EXPECT_EQ(player->currentBullets, 3) << "nothing is spent while still standing";
    Frames(20);
    EXPECT_FALSE(player->_onPlatform);
    EXPECT_GT(player->transform().position().y, 0.5f);
    EXPECT_EQ(player->currentBullets, 2) << "leaving the ground spends the owed bullet";
    EXPECT_EQ(removed.count, 1);
    Fire(FromPivot(-1, -1));
    EXPECT_EQ(player->currentBullets, 1) << "a shot in the air spends at once";
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(player->currentBullets, 3);
    EXPECT_EQ(reset.count, 1);
}

// The physics lets a body drifting slower than its sleep threshold fall asleep, drift kept: the
// player asleep over a floor stands there, lands and reloads, and reads as still.
TEST_F(ShootingTest, ABodyAsleepOverAFloorLandsThoughItFellAsleepDrifting) {
    player->rb->SetUseGravity(false);
    player->transform().SetPosition({0, 0.1f, 0});
    player->_onPlatform = false;
    player->canGroundCheck = true;
    // The empty magazine and the cleared platform flag make the refill below proof of a new
    // landing.
    player->currentBullets = 0;
    player->rb->SetVelocity({0.4f, 0, 0});
    Seconds(2);
    ASSERT_TRUE(player->rb->IsSleeping()) << "the drift is under the sleep threshold";
    EXPECT_EQ(player->Velocity().Length(), 0.0f);
    EXPECT_TRUE(player->_onPlatform);
    EXPECT_EQ(player->currentBullets, 3);
}

struct BulletCase {
    bool infinite, challenge;
    bool fires;
    int after;  // bullets after one shot from an empty magazine in the air
};

TEST_F(ShootingTest, EmptyMagazineRulesWithInfiniteBulletsAndChallenge) {
    // With one flag set the shot still takes a bullet, so the count goes from 0 to -1. With both
    // set it ends at 0, and with neither the shot is refused.
    const BulletCase cases[] = {
        {false, false, false, 0},
        {true, false, true, -1},
        {false, true, true, -1},
        {true, true, true, 0},
    };
    for (const BulletCase& c : cases) {
        settings.InfiniteBullets = c.infinite;
        challenge.SetValue(c.challenge);
        Airborne(0);
        SlotWatch glow(Korvel::GameUI::UIProjectileCounter::OnGlowChange);
        int before = ActiveProjectiles();
        // Lets the minimum interval since the previous case's shot run out. Otherwise the shot
        // would be ignored for coming too soon, whatever the flags say.
        WaitReal(0.2f);
        ShootAt({1, 0});
        EXPECT_EQ(ActiveProjectiles() - before, c.fires ? 1 : 0) << c.infinite << c.challenge;
        EXPECT_EQ(player->currentBullets, c.after) << c.infinite << c.challenge;
        EXPECT_EQ(glow.count, c.fires ? 0 : 1) << "the empty sign only on a refusal";
    }
}

TEST_F(ShootingTest, MinShootIntervalCountsRealTimeEvenInSlowMotion) {
    Airborne(3);
    WaitReal(0.2f);
    ShootAt({1, 0});
    ASSERT_EQ(player->currentBullets, 2);
    Time::SetTimeScale(0.01f);
    SlotWatch glow(Korvel::GameUI::UIProjectileCounter::OnGlowChange);
    Frames(3);  // 0.05 real seconds
    ShootAt({1, 0});
    EXPECT_EQ(player->currentBullets, 2) << "too soon: ignored";
    EXPECT_EQ(glow.count, 0) << "not even the empty sign";
    // Seven frames have now passed, 7 / 60 = 0.117 s of real time but only about 0.001 s of game
    // time. An interval counted in game time would still refuse the next shot.
    Frames(4);  // 0.117 real seconds after the first shot, almost no game time
    ShootAt({1, 0});
    EXPECT_EQ(player->currentBullets, 1);
}

struct RecoilCase {
    Settings::RecoilMode mode;
    float speed;
};

TEST_F(ShootingTest, RecoilModesPushOppositeTheAimAndOneStepCapsTheSpeed) {
    // From a base of 7, Strong doubles the speed to 14, Normal keeps it and Small takes 0.65 of
    // it, 4.55.
    settings.RecoilBaseVelocity = 7;
    const RecoilCase cases[] = {
        {Settings::RecoilMode::Strong, 14}, {Settings::RecoilMode::Normal, 7}, {Settings::RecoilMode::Small, 4.55f}};
    for (const RecoilCase& c : cases) {
        EXPECT_FLOAT_EQ(player->Recoil(c.mode), c.speed);
        settings.recoilMode = c.mode;
        Airborne(3);
        player->rb->SetIsKinematic(false);
        player->rb->SetVelocity({0, 0, 0});
        WaitReal(0.2f);
        // Set after the wait, because the body is dynamic again and gravity has been pulling on it
        // meanwhile. The sideways 1 must survive the shot, which shows that recoil is added to the
        // motion and does not replace it.
        player->rb->SetVelocity({1, 0, 0});
        ShootAt({0, 1});
        EXPECT_NEAR(player->rb->velocity().x, 1, 1e-4f);
        EXPECT_NEAR(player->rb->velocity().y, -c.speed, 1e-4f) << "straight down, on top of the current motion";
        // This speed is 50, above the cap in each mode. For Strong it is scaled by 14 / 50 to
        // {8.4, 11.2, 0} before gravity acts.
        player->rb->SetVelocity({30, 40, 0});
        Frame();
        Vec3 v = player->rb->velocity();
        // The cap comes before the step integrates gravity, which may take off up to g·dt.
        EXPECT_LE(v.Length(), c.speed + 1e-3f) << "never faster than one recoil after a step";
        // One step of gravity takes off about 9.81 / 60 = 0.16, so a margin of 0.2 is enough.
        EXPECT_GT(v.Length(), c.speed - 0.2f);
        EXPECT_NEAR(v.x, 0.6f * c.speed, 1e-3f) << "scaled down along the same direction";
    }
    challenge.SetValue(true);
    settings.recoilModeChallenge = Settings::RecoilMode::Small;
    // The ordinary mode is set to the strongest, so a cap taken from it would let 14 through and
    // fail the 4.55 bound.
    settings.recoilMode = Settings::RecoilMode::Strong;
    player->rb->SetVelocity({0, 100, 0});
    Frame();
    EXPECT_LE(player->rb->velocity().Length(), 4.55f + 1e-3f) << "challenge levels cap with their own mode";
    EXPECT_GT(player->rb->velocity().Length(), 4.3f);
}

TEST_F(ShootingTest, ProjectilesKeepRealTimeSpeedInSlowMotion) {
    ProjectileController* p = player->ProjectileShoot({0, 3, 0}, {1, 0, 0}, 5, "PlayerProjectile");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sceneObject()->layer(), LayerMask::NameToLayer("PlayerProjectile"));
    EXPECT_FALSE(p->IsEnemyBullet);
    Time::SetTimeScale(0.01f);
    // The physics step shrinks with the time scale. At its usual length, a step would come due
    // only about once in a hundred frames.
    Time::SetFixedDeltaTime(player->fixedDeltaTime * 0.01f);
    Seconds(0.5f);
    // Speed 5 over 0.5 real seconds gives 2.5. Scaled by game time it would be only 0.025.
    EXPECT_NEAR(p->transform().position().x, 2.5f, 0.1f);
}

TEST_F(ShootingTest, WithoutAPoolNothingIsFired) {
    engine.Destroy(pool->sceneObject());
    Frame();
    EXPECT_EQ(player->ProjectileShoot({0, 3, 0}, {1, 0, 0}, 5, "PlayerProjectile"), nullptr);
}

TEST_F(ShootingTest, AReusedProjectileCarriesTheDoubleKillCounterOnce) {
    for (int i = 0; i < 10; ++i) {
        ProjectileController* p = player->ProjectileShoot({0, 3, 0}, {1, 0, 0}, 5, "PlayerProjectile");
        ASSERT_NE(p, nullptr);
        // The projectile goes back to the pool after each round. If a shot added its handler
        // without clearing the old one, a reused projectile would show a count above one.
        EXPECT_EQ(p->OnHit.Count(), 1u);
        pool->destroy(p->sceneObject());
    }
}

}  // namespace
}  // namespace combat_test
