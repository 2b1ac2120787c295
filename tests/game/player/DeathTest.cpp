/*
 * Kills a player standing at the origin by projectile, knife and blast, and checks what follows: a
 * frozen body, shut input, swapped cameras and the delayed lost screen. SetUp leaves the level
 * running with deaths on, so a test that wants them off must clear canDie itself. Causes are
 * either played out over frames or, for the blast and the revival, called on the player directly.
 * Results are read from the player's state, the count of "PlayerDied" events and the watch on the
 * lost screen's slot.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "game/enemies/Knife.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/player/camera/CameraManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace combat_test {
namespace {

class DeathTest : public CombatTest {
protected:
    void SetUp() override {
        MakePool();
        Ground();
        MakePlayer();
        cameras = engine.CreateObject("Cameras")->AddComponent<CameraManager>();
        // Both sit where the main camera is, so handing over the view moves nothing.
        for (const char* name : {"GameCamera", "FinalCamera"}) {
            SceneObject* o = engine.CreateObject(name);
            o->transform().SetPosition(camera->transform().position());
            cameras->_cameras.emplace_back(o->AddComponent<VirtualCamera>());
        }
        // FindObject has to run while the object is still active. The tests tell which camera has
        // the view by whether its name can be found, so FinalCamera must start hidden.
        FindObject("FinalCamera")->SetActive(false);
        ui = engine.CreateObject("UI")->AddComponent<KUI::KUITemplateManager>();
        ui->delayShowGameOver = 0.5f;
        died = engine.CreateObject("Listener")->AddComponent<EventCounter>();
        Korvel::EventManager::StartListening("PlayerDied", died, &EventCounter::Heard, true);
        shooter = BuildCharacter<CharacterController>("Shooter", "Enemy", "Enemy", {6, 0, 0}, false);
        // BuildCharacter returns the root inactive, so this is set before the shooter wakes. A
        // kinematic body neither falls nor is pushed from its place.
        shooter->Get<RigidBody>()->SetIsKinematic(true);
        shooter->SetActive(true);
        // Needs the player made above, since it sets canDie on it after the first frame has turned
        // deaths off.
        StartPlayingWithDeaths();
        Frames(30);
    }
    ProjectileController* EnemyShot() {
        // From x = 4 the shot has about 3.6 units to go to the capsule's edge at x = 0.4, and must
        // cover them within the half second the tests wait.
        return shooter->Get<CharacterController>()->ProjectileShoot({4, 1, 0}, {-1, 0, 0}, 10, "EnemyProjectile");
    }
    bool GameCameraLive() const { return FindObject("GameCamera") != nullptr; }

    CameraManager* cameras = nullptr;
    KUI::KUITemplateManager* ui = nullptr;
    SlotWatch<> lostShown{KUI::KUIActions::ShowLevelLostAction};
    EventCounter* died = nullptr;
    SceneObject* shooter = nullptr;
};

TEST_F(DeathTest, AnEnemyProjectileKillsThePlayerAndTheLevelIsLost) {
    ProjectileController* shot = EnemyShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->IsEnemyBullet);
    // Fired straight up from above the player's head, it meets nothing, so only the death can have
    // put it away.
    ProjectileController* mine = player->ProjectileShoot({0, 5, 0}, {0, 1, 0}, 1, "PlayerProjectile");
    ASSERT_NE(mine, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(player->dead);
    EXPECT_TRUE(player->rb->isKinematic()) << "frozen where it died";
    EXPECT_TRUE(input->inhibited);
    EXPECT_FALSE(mine->sceneObject()->activeSelf()) << "every projectile goes back to the pool";
    EXPECT_FALSE(shot->sceneObject()->activeSelf());
    EXPECT_FALSE(FindObject("GameCamera")) << "the final camera takes over";
    EXPECT_TRUE(FindObject("FinalCamera"));
    EXPECT_EQ(died->heard, 1);
    EXPECT_TRUE(game->GameOverInLastSession);
    EXPECT_EQ(lostShown.count, 0) << "the lost screen waits delayShowGameOver";
    // Long enough for the rest of the 0.5 s delay, and the count of exactly one also catches a
    // screen raised twice.
    Seconds(2);
    EXPECT_EQ(lostShown.count, 1);
}

TEST_F(DeathTest, WhileDeathsAreOffAHitOnlyRemovesTheProjectile) {
    player->canDie = false;
    ProjectileController* shot = EnemyShot();
    Seconds(0.5f);
    EXPECT_FALSE(player->dead);
    // The inactive shot shows that it did reach the player; without this the test would also pass
    // on a miss.
    EXPECT_FALSE(shot->sceneObject()->activeSelf());
    EXPECT_EQ(died->heard, 0);
}

TEST_F(DeathTest, OnlyAMortalKnifeKills) {
    SceneObject* blade = engine.CreateObject("Blade");
    blade->SetTag("Knife");
    blade->transform().SetPosition({3, 1, 0});
    auto* knife = blade->AddComponent<Knife>();
    auto* body = blade->AddComponent<RigidBody>();
    // Kinematic, so gravity leaves the blade where the test puts it.
    body->SetIsKinematic(true);
    blade->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Frame();
    // The middle of the player's capsule, which spans y = 0 to 2; at x = 3 the blade is clear of
    // it.
    blade->transform().SetPosition({0, 1, 0});
    Frames(3);
    EXPECT_FALSE(player->dead) << "not mortal";
    // Taken out again so that the next move is a new contact, not one that began before the knife
    // was mortal.
    blade->transform().SetPosition({3, 1, 0});
    Frames(3);
    knife->isMortal = true;
    blade->transform().SetPosition({0, 1, 0});
    Frames(3);
    EXPECT_TRUE(player->dead);
}

TEST_F(DeathTest, AnExplosionThrowsThePlayerAwayThenFreezesIt) {
    SceneObject* barrel = engine.CreateObject("Barrel");
    barrel->transform().SetPosition({-2, 0.5f, 0});
    auto* source = barrel->AddComponent<ExplosiveBarrelBehaviour>();
    source->explosionPushForce = 8;
    // Called directly, so the barrel only supplies its position and push force. It stands to the
    // left, hence the throw towards +x.
    player->OnExplosion(*source);
    EXPECT_EQ(died->heard, 1);
    EXPECT_TRUE(player->dead);
    Frames(3);
    EXPECT_GT(player->rb->velocity().x, 3) << "flying away from the barrel";
    // With the three frames above this makes 15 frames, 0.25 s, still short of the half second.
    Seconds(0.2f);
    EXPECT_FALSE(player->rb->isKinematic()) << "still flying during the half second";
    Seconds(3);  // half a second of a game clock slowed by the post-death slow motion
    EXPECT_TRUE(player->rb->isKinematic());
    EXPECT_GT(player->transform().position().x, 1);
    EXPECT_EQ(died->heard, 2) << "raised at the blast and again at the full death";
    player->OnExplosion(*source);
    Frames(3);
    EXPECT_EQ(died->heard, 2) << "a dead player ignores further blasts";
}

TEST_F(DeathTest, RevivalBringsTheGameCameraBackButLeavesDeadForTheLevelStart) {
    player->Die();
    ASSERT_TRUE(player->dead);
    // No frame runs after Die, so the checks below see only what the two calls do at once.
    player->Resurrect();
    EXPECT_TRUE(FindObject("GameCamera"));
    EXPECT_FALSE(FindObject("FinalCamera"));
    EXPECT_FALSE(player->rb->isKinematic());
    EXPECT_FALSE(input->inhibited);
    EXPECT_TRUE(player->dead) << "cleared by the level start";
    // A yaw of 90 turns the forward axis from +z to +x.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3f);
}

}  // namespace
}  // namespace combat_test
