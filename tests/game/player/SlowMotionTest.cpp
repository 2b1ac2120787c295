/*
 * Fires shots, raises enemy deaths and launches the player in a small built scene, then checks the
 * global time scale, the physics step and the camera distance. The base fixture builds pool,
 * ground and player and turns slow motion on; the zoom fixture adds a camera rig and a target, and
 * the landing fixture reuses the base as it is. A test sets its settings, acts, then advances the
 * clock with Frames or Seconds before it reads Time. The player's own fixedDeltaTime serves as the
 * unscaled step to which Time must return.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/player/camera/CameraBehaviour.h"

namespace combat_test {
namespace {

class SlowMotionTest : public CombatTest {
protected:
    void SetUp() override {
        MakePool();
        Ground();
        MakePlayer();
        settings.SlowMotion = true;
        settings.SlowMotionDuration = 1;
        // Both layers are in the mask so that a wall can be the first collider met. With "Enemy"
        // alone the wall in the off-screen test would be passed over and the enemy behind it would
        // count.
        player->slowMoLayers = LayerMaskField(LayerMask::GetMask({"Enemy", "Platform"}));
        Frames(30);
    }
    // The body is made kinematic before the object is activated, so gravity and hits do not move
    // the target away from `at`.
    SceneObject* Target(const Vec3& at, const char* tag = "Enemy") {
        SceneObject* o = BuildCharacter<CharacterController>("Target", "Enemy", tag, at, false);
        o->Get<RigidBody>()->SetIsKinematic(true);
        o->SetActive(true);
        return o;
    }
    void ShootRight() {
        input->SetAimingDirection({1, 0});
        player->Shoot(1);
    }
};

TEST_F(SlowMotionTest, AShotAtAVisibleEnemySlowsTimeAndPhysicsTogetherThenRestoresBoth) {
    Target({6, 0, 0});
    // Taken from the player, because Time's own step changes during the slow motion. A step of
    // 0.02 at scale 0.4 should read 0.008 at the check below.
    const float step = player->fixedDeltaTime;
    ShootRight();
    ASSERT_TRUE(player->IsSlowMotionRunning());
    Seconds(0.3f);
    EXPECT_LT(Time::timeScale(), 0.5f);
    EXPECT_NEAR(Time::fixedDeltaTime(), step * Time::timeScale(), 1e-7f) << "the step follows the scale";
    // Three seconds are well past the duration of 1 from SetUp, so both values must be back
    // exactly.
    Seconds(3);
    EXPECT_FALSE(player->IsSlowMotionRunning());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
}

TEST_F(SlowMotionTest, AKillDuringTheShotSlowMotionDoesNotRestartIt) {
    Target({6, 0, 0});
    ShootRight();
    Seconds(0.4f);
    // Read just before the event and compared with no frame in between, so any change must come
    // from the death handler itself.
    float scale = Time::timeScale();
    Korvel::EventManager::Invoke("EnemyDied");
    EXPECT_FLOAT_EQ(Time::timeScale(), scale) << "not set to the kill's 0.1";
    Frame();
    // The scale may still be moving on its own after a frame, so only a rise is ruled out, with a
    // little tolerance.
    EXPECT_LE(Time::timeScale(), scale + 1e-3f);
}

TEST_F(SlowMotionTest, AKillWithoutItGivesThePostKillSlowMotion) {
    settings.EnemyPostMortemSlowMotionDuration = 0.3f;
    Korvel::EventManager::Invoke("EnemyDied");
    // The handler sets the scale inside Invoke; no frame has to run first.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), player->fixedDeltaTime) << "the step is not changed at this moment";
    Seconds(6);  // 0.3 s of a game clock that starts at a tenth of real time
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), player->fixedDeltaTime);
}

TEST_F(SlowMotionTest, AfterAKillTheCameraReturnsToTheDistanceOfTheLevelsMode) {
    SceneObject* rig = engine.CreateObject("GameCamera");
    // The rig stays inactive until the settings and the challenge flag are assigned, so that code
    // run on activation finds both.
    rig->SetActive(false);
    rig->AddComponent<VirtualCamera>();
    auto* framing = rig->AddComponent<CameraFraming>();
    framing->cameraDistance = 20;
    auto* camera = rig->AddComponent<CameraBehaviour>();
    camera->settings = &settings;
    camera->challengeMode = &challenge;
    rig->SetActive(true);
    // The framing starts at 20, so a final 30 can only have been set through the camera behaviour.
    settings.CameraDistanceChallengeMode = 30;
    challenge.SetValue(true);
    camera->GameStartRequestedHandler();
    settings.EnemyPostMortemSlowMotionDuration = 0.3f;
    Korvel::EventManager::Invoke("EnemyDied");
    Seconds(6);
    EXPECT_FLOAT_EQ(framing->cameraDistance, 30) << "a challenge stays framed wide after the kill";
    challenge.SetValue(false);
}

// The shot's zoom heads for the set distance (slowly: it runs on the crawling game clock) and
// comes back; with no distance set the framing stays the level's instead of closing in on the body.
class ShotZoomTest : public SlowMotionTest {
protected:
    CameraFraming* framing = nullptr;
    void SetUp() override {
        // The base set-up comes first: the target and the shots below need its player and its slow
        // motion settings.
        SlowMotionTest::SetUp();
        SceneObject* rig = engine.CreateObject("GameCamera");
        rig->SetActive(false);
        rig->AddComponent<VirtualCamera>();
        framing = rig->AddComponent<CameraFraming>();
        auto* camera = rig->AddComponent<CameraBehaviour>();
        camera->settings = &settings;
        camera->challengeMode = &challenge;
        rig->SetActive(true);
        // The level's distance must be set before the start handler runs. It is also the 20 that
        // each zoom has to come back to.
        settings.CameraDistanceNormalMode = 20;
        camera->GameStartRequestedHandler();
        Target({6, 0, 0});
    }
    // The distance half-way through the slow motion.
    float DistanceDuringTheShot(float zoom) {
        settings.MaxCameraDistanceFromPlayer = zoom;
        ShootRight();
        EXPECT_TRUE(player->IsSlowMotionRunning());
        // The sample has to be taken while the shot still runs; after the three seconds below, the
        // distance is back at 20 whatever the zoom was.
        Frames(20);
        float during = framing->cameraDistance;
        Seconds(3);
        EXPECT_FALSE(player->IsSlowMotionRunning());
        EXPECT_FLOAT_EQ(framing->cameraDistance, 20) << "back to the level's distance after zoom " << zoom;
        return during;
    }
};

// Only the direction is checked, since the zoom need not get all the way from 20 to 14 within the
// sampled frames.
TEST_F(ShotZoomTest, ASetDistanceClosesIn) { EXPECT_LT(DistanceDuringTheShot(14), 20); }

TEST_F(ShotZoomTest, NoDistanceSetKeepsTheLevelsFraming) { EXPECT_FLOAT_EQ(DistanceDuringTheShot(0), 20); }

TEST_F(SlowMotionTest, NoSlowMotionForAnOffScreenEnemyOrAnotherColliderFirst) {
    Target({60, 0, 0});  // far outside the view
    ShootRight();
    EXPECT_FALSE(player->IsSlowMotionRunning());
    Seconds(0.5f);
    // The wall at x 3 stands between the player and the new target at x 6, which would otherwise
    // trigger the slow motion as in the first test.
    Box("Wall", "Platform", "Wall", {3, 1.5f, 0}, {0.5f, 4, 2});
    Target({6, 0, 0});
    Frame();
    ShootRight();
    EXPECT_FALSE(player->IsSlowMotionRunning()) << "the first collider met is not an enemy";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(SlowMotionTest, LeavingTheGroundGivesTheJumpSlowMotionWhenEnabled) {
    settings.SlowMotionOnJump = true;
    settings.SlowMotionJumpDuration = 1;
    // The shot goes downwards and its recoil lifts the player. No target was placed, so the
    // slowdown seen later comes from the jump.
    Fire(FromPivot(0, -1));
    Frames(10);
    ASSERT_FALSE(player->_onPlatform);
    Seconds(0.4f);
    EXPECT_LT(Time::timeScale(), 0.5f);
    // Together with the 0.4 s above this makes 1.2 s, past the jump duration of 1.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

class LandingTest : public SlowMotionTest {};

TEST_F(LandingTest, ALandingCountsOnlyWhenNearlyStillOverGround) {
    // The airborne state is written by hand: off the platform, ground check armed, one bullet
    // left. A landing that counts refills the magazine to 3 and disarms the check.
    player->_onPlatform = false;
    player->canGroundCheck = true;
    player->currentBullets = 1;
    player->rb->SetVelocity({4, 0, 0});
    Frame();
    EXPECT_EQ(player->currentBullets, 1) << "still sliding";
    EXPECT_TRUE(player->canGroundCheck) << "the check repeats";
    player->rb->SetVelocity({0, 0, 0});
    Frames(2);
    EXPECT_EQ(player->currentBullets, 3);
    EXPECT_TRUE(player->_onPlatform);
    EXPECT_FALSE(player->canGroundCheck);
}

TEST_F(LandingTest, AFullMagazineLandingOnlyClearsTheCountAndTheSign) {
    SlotWatch reset(Korvel::GameUI::UIProjectileCounter::OnReset);
    SlotWatch glow(Korvel::GameUI::UIProjectileCounter::OnGlowChange);
    player->enemiesShotCurrClip = 1;
    // No shot was fired, so the magazine is still full when the check runs. The landing then
    // clears the kill count and raises the glow signal once, without the reset signal.
    player->canGroundCheck = true;
    Frame();
    EXPECT_EQ(player->enemiesShotCurrClip, 0);
    EXPECT_EQ(glow.count, 1);
    EXPECT_EQ(reset.count, 0) << "no magazine drops, the counter display stays";
}

TEST_F(LandingTest, LeavingAPlatformLayerDoesNotSpendTheOwedBullet) {
    SceneObject* ground = FindObject("Ground");
    // The ground gets the layer "Platform" in place of its own, so the jump below leaves a surface
    // that does not collect the bullet.
    ground->SetLayer(LayerMask::NameToLayer("Platform"));
    Frames(5);
    Fire(FromPivot(0, -1));
    Frames(20);
    // Makes sure that the player really left the ground; otherwise the unchanged bullet count
    // would prove nothing.
    ASSERT_GT(player->transform().position().y, 0.5f);
    EXPECT_TRUE(player->_firstJump);
    EXPECT_EQ(player->currentBullets, 3) << "only PlayerPlatform and Ground collect the owed bullet";
}

}  // namespace
}  // namespace combat_test
