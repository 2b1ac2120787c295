/*
 * Runs enemies through aiming, shooting, stabbing, patrolling and dying, stepping the game frame
 * by frame. The fixture shortens the death timings, then makes the pool, the ground and a player
 * who cannot die, and fetches the score keeper. A test builds an enemy with MakeEnemy, adds the
 * parts it needs and then switches the root on, because the enemy settles its role at activation.
 * From there the test polls the enemy's status as frames pass, or calls its hit and stab handlers
 * directly. The score shows whether a death was counted once.
 */
#include <gtest/gtest.h>

#include "../player/CombatFixture.h"
#include "engine/animation/Animator.h"
#include "game/core/flow/ScoreManager.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/Knife.h"
#include "game/enemies/StabNotifier.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/player/character/CharacterMateriaBehaviour.h"

namespace combat_test {
namespace {

class EnemyTest : public CombatTest {
protected:
    void SetUp() override {
        // Both times are cut so that a death runs its course, removal included, within the second
        // or two a test waits.
        settings.EnemyPostMortemSlowMotionDuration = 0.01f;
        settings.DeathEnemiesDisappearTime = 1;
        MakePool(16);
        Ground();
        MakePlayer({-4, 0, 0});
        player->canDie = false;  // enemy shots are removed on the player and nothing else happens
        score = ScoreManager::Instance();
    }
    // Sets the fields before the enemy is switched on, which is left to the caller. A caller that
    // adds a knife, an outfit or a patrol must do so before SetActive(true), since activation is
    // when the enemy looks at them.
    EnemyController* MakeEnemy(const Vec3& at, EnemyController::AttackKind attack,
                               EnemyController::MovementKind movement = EnemyController::MovementKind::Static,
                               float interval = 1, bool randomStart = false) {
        SceneObject* root = BuildCharacter<EnemyController>("Enemy", "Enemy", "Enemy", at,
                                                            attack == EnemyController::AttackKind::Shooter);
        auto* e = root->Get<EnemyController>();
        e->_attackKind = attack;
        e->_movementKind = movement;
        e->shootingInterval = interval;
        e->startingRandomOffset = randomStart;
        if (SceneObject* muzzle = root->FindDeep("Muzzle")) e->AimPoint = muzzle;
        root->transform().SetEulerAngles({0, -90, 0});  // facing the player on its left
        return e;
    }
    // Records the game time of every aim the enemy starts, for `seconds`.
    std::vector<float> AimTimes(EnemyController* e, float seconds) {
        // Detects the change into ReachingAimPosition, so an aim that lasts many frames is
        // recorded once, and one already under way at the call is not recorded. Time is counted at
        // 60 frames a second: 6 seconds are 360 frames.
        std::vector<float> times;
        auto before = e->status;
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frame();
            if (e->status == EnemyController::Status::ReachingAimPosition && before != e->status)
                times.push_back(Time::time());
            before = e->status;
        }
        return times;
    }
    int EnemyShotsInFlight() const {
        int n = 0;
        for (ProjectileController* p : FindAll<ProjectileController>())
            if (p->IsEnemyBullet) ++n;
        return n;
    }
    ScoreManager* score = nullptr;
};

TEST_F(EnemyTest, AShooterFirstAimsWithinItsRandomOffsetThenEveryInterval) {
    // The offset is random, so three fresh enemies are tried.
    for (int run = 0; run < 3; ++run) {
        EnemyController* e =
            MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Shooter, EnemyController::MovementKind::Static, 1, true);
        float start = Time::time();
        e->sceneObject()->SetActive(true);
        // Six seconds are enough for the latest case: a first aim at 3 seconds is followed by
        // others at 4 and 5, which gives the three needed below.
        std::vector<float> aims = AimTimes(e, 6);
        ASSERT_GE(aims.size(), 3u);
        // The first aim may fall anywhere from 1 to 3 seconds after activation. The upper bound
        // has a slack of 0.05, three frames, because an aim can only be seen at a frame's end.
        EXPECT_GE(aims[0] - start, 1 - 1e-3f);
        EXPECT_LE(aims[0] - start, 3 + 0.05f);
        EXPECT_NEAR(aims[1] - aims[0], 1, 0.02f);
        EXPECT_NEAR(aims[2] - aims[1], 1, 0.02f);
        // The old enemy has to be gone before the next run, which builds another at the same
        // place.
        engine.Destroy(e->sceneObject());
        Frame();
    }
}

TEST_F(EnemyTest, AShotGoesWhereThePlayerWasHalfASecondAfterTheAimBegan) {
    EnemyController* e = MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Shooter);
    e->sceneObject()->SetActive(true);
    // Without a random offset the first aim comes one interval in, at about 1 second, so a window
    // of 1.05 seconds holds exactly one.
    std::vector<float> aims = AimTimes(e, 1.05f);
    ASSERT_EQ(aims.size(), 1u);
    // The clock is now just short of 1.5 seconds, half a second after the aim began. The 0.1
    // seconds that follow carry it past the moment of the shot.
    Seconds(0.45f);
    EXPECT_EQ(EnemyShotsInFlight(), 0) << "the arm is still turning";
    Seconds(0.1f);
    EXPECT_EQ(EnemyShotsInFlight(), 1);
    EXPECT_NEAR(e->_targetAimAngle, 180, 1) << "towards the player on its left, at the same height";
    EXPECT_NEAR(e->_aimingDir.x, -1, 1e-3f);
}

TEST_F(EnemyTest, AnOffScreenShooterNeverFiresAndKeepsItsRhythm) {
    EnemyController* e = MakeEnemy({60, 0, 0}, EnemyController::AttackKind::Shooter);
    e->sceneObject()->SetActive(true);
    // With an interval of 1 the aims fall at about 1, 2 and 3 seconds. Being off screen holds back
    // the shot but not the aiming, so all three are still recorded.
    std::vector<float> aims = AimTimes(e, 3.2f);
    EXPECT_EQ(aims.size(), 3u);
    EXPECT_EQ(EnemyShotsInFlight(), 0);
    ASSERT_GE(aims.size(), 2u);
    EXPECT_NEAR(aims[1] - aims[0], 1, 0.02f);
}

TEST_F(EnemyTest, AShooterWhoseCapsuleIsOffScreenFiresOnceItsArmReachesIntoView) {
    float edge = 0;  // world x of the screen's right edge at the characters' depth
    while (ScreenOf({edge, 1, 0}).x < kScreenW) edge += 0.01f;
    EnemyController* e = MakeEnemy({edge + 0.6f, 0, 0}, EnemyController::AttackKind::Shooter);
    e->sceneObject()->SetActive(true);
    Frame();
    ASSERT_FALSE(e->IsRendered()) << "the body box starts beyond the edge";

    // The mesh hangs under Body, so it counts as part of the enemy. IsRendered is asked again
    // without a frame in between and must already see it.
    SceneObject* arm = engine.CreateObject("ArmMesh", e->Body.Get());
    arm->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box));
    arm->transform().SetPosition({edge - 0.3f, 1.4f, 0});  // the capsule still ends 0.2 beyond the edge
    EXPECT_TRUE(e->IsRendered());
    bool fired = false;
    // 150 frames are 2.5 seconds, while the shot is due after about 1.5: one interval and then
    // half a second of turning the arm. The loop stops at the first Shooting frame, so the status
    // cannot pass unseen.
    for (int i = 0; i < 150 && !fired; ++i) {
        Frame();
        fired = e->status == EnemyController::Status::Shooting;
    }
    EXPECT_TRUE(fired);
}

TEST_F(EnemyTest, NothingHappensOutsidePlay) {
    EnemyController* e = MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Shooter);
    e->sceneObject()->SetActive(true);
    // The status changes after activation, so the enemy is fully set up and only the game's state
    // holds it back. Two seconds would otherwise include the aim due at 1.
    game->status = GameManager::Status::MainMenu;
    EXPECT_TRUE(AimTimes(e, 2).empty());
}

// y is the height the projectile starts at; it flies level, so it is also the height of the hit.
struct HitCase {
    float y;
    bool headshot;
};

TEST_F(EnemyTest, OneHitKillsOnceWithAHeadshotAboveTheThreshold) {
    // The heights bracket the threshold: 1.8 must count as a headshot and 1.4 must not.
    const HitCase cases[] = {{1.8f, true}, {0.8f, false}, {1.4f, false}};
    // Runs on across the cases because the score is not reset between them.
    int kills = 0;
    for (const HitCase& c : cases) {
        EnemyController* e = MakeEnemy({2, 0, 0}, EnemyController::AttackKind::Unarmed);
        e->sceneObject()->SetActive(true);
        Frame();
        int headshots = 0;
        // The listener captures a local of this loop pass by reference, so it must be removed
        // before the pass ends. The checks in between are EXPECTs, which do not return early and
        // skip the removal.
        SlotToken token = UIInstantGratificationManager::Shown.Add([&](UIInstantGratificationManager::Kind k, Vec3) {
            headshots += k == UIInstantGratificationManager::Kind::Headshot;
        });
        ProjectileController* p = player->ProjectileShoot({0, c.y, 0}, {1, 0, 0}, 10, "PlayerProjectile");
        Seconds(0.3f);
        EXPECT_TRUE(e->dead) << c.y;
        UIInstantGratificationManager::Shown.Remove(token);
        EXPECT_EQ(headshots, c.headshot ? 1 : 0) << c.y;
        EXPECT_FALSE(p->sceneObject()->activeSelf()) << "the hit projectile goes back to the pool";
        EXPECT_EQ(score->Current(), ++kills);
        // Fired at body height through the same spot while the dead enemy is still there, since it
        // is removed a second after its death.
        ProjectileController* late = player->ProjectileShoot({0, 1, 0}, {1, 0, 0}, 10, "PlayerProjectile");
        Seconds(0.3f);
        EXPECT_EQ(score->Current(), kills) << "a dead enemy is not killed twice";
        EXPECT_TRUE(late->sceneObject()->activeSelf()) << "and does not swallow the projectile";
        // This projectile hit nothing and is still flying, so it is handed back by hand before the
        // next case.
        pool->destroy(late->sceneObject());
        // Together with the 0.3 seconds before it, this is well past the disappear time of 1
        // second.
        Seconds(1.5f);
        EXPECT_TRUE(FindAll<EnemyController>().empty()) << "removed after DeathEnemiesDisappearTime";
    }
}

TEST_F(EnemyTest, ABlastKillsOnceAndNotADeadEnemy) {
    EnemyController* e = MakeEnemy({2, 0, 0}, EnemyController::AttackKind::Unarmed);
    e->sceneObject()->SetActive(true);
    SceneObject* barrel = engine.CreateObject("Barrel");
    barrel->transform().SetPosition({0, 0.5f, 0});
    auto* source = barrel->AddComponent<ExplosiveBarrelBehaviour>();
    // Both blasts arrive before any frame runs, so the second one meets an enemy whose death may
    // not have been carried out yet. The score must still rise by one.
    e->OnExplosion(*source);
    e->OnExplosion(*source);  // a second barrel in the same frame
    Frames(3);
    EXPECT_TRUE(e->dead);
    EXPECT_EQ(score->Current(), 1);
    // Now the enemy is known to be dead, which is the other case: a later blast must leave the
    // score at 1.
    e->OnExplosion(*source);
    Frames(3);
    EXPECT_EQ(score->Current(), 1);
}

TEST_F(EnemyTest, AStaticUnarmedEnemyBecomesAKnifeStabberAndStabsWithinReach) {
    EnemyController* e = MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Unarmed);
    SceneObject* root = e->sceneObject();
    SceneObject* bodyModel = root->FindDeep("Body");
    // The outfit component needs its hand joint and knife before the root is switched on, because
    // the checks straight after activation expect the knife to be shown and attached already.
    auto* dresser = bodyModel->AddComponent<CharacterMateriaBehaviour>();
    dresser->LeftHandJoint = root->FindDeep("LeftHand");
    SceneObject* blade = engine.CreateObject("KnifeProp", root);
    blade->AddComponent<Knife>();
    // Starts hidden, so finding it active later proves that dressing the enemy switched it on.
    blade->SetActive(false);
    dresser->Knife = blade;
    root->SetActive(true);
    // Checked without running a frame: the change from Unarmed to Stabber happens during
    // activation itself.
    EXPECT_EQ(e->_attackKind, EnemyController::AttackKind::Stabber);
    EXPECT_EQ(dresser->Type, CharacterType::Enemy);
    EXPECT_TRUE(blade->activeSelf()) << "the knife outfit";
    EXPECT_EQ(blade->parent(), dresser->LeftHandJoint.Get());
    ASSERT_TRUE(e->knife);
    Frames(10);
    EXPECT_FALSE(e->_stabbing) << "the player is 8 units away";
    // Kinematic, so that physics does not move the player from the spot set next. At x = 2.8 it is
    // 1.2 units from the enemy at 4, where before it was 8 away.
    player->rb->SetIsKinematic(true);
    player->transform().SetPosition({2.8f, 0, 0});
    Frames(3);
    EXPECT_TRUE(e->_stabbing);
}

TEST_F(EnemyTest, TheStabAnimationMakesTheKnifeMortalAndEndsTheStab) {
    EnemyController* e = MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Stabber);
    SceneObject* blade = engine.CreateObject("KnifeProp", e->sceneObject());
    auto* knife = blade->AddComponent<Knife>();
    auto* animator = e->sceneObject()->FindDeep("Body")->AddComponent<Animator>();
    e->sceneObject()->SetActive(true);
    // Set by hand so that the exit callback has something to clear; the player is out of reach and
    // no stab would start by itself.
    e->_stabbing = true;
    StabNotifier strike;
    strike.mortalOnEnter = true;
    // The callbacks are called directly with the animator on Body, so no clip has to play.
    // Entering arms the knife, and leaving must undo both the knife and the stab.
    strike.OnStateEnter(*animator, {});
    EXPECT_TRUE(knife->isMortal);
    strike.OnStateExit(*animator, {});
    EXPECT_FALSE(knife->isMortal);
    EXPECT_FALSE(e->_stabbing);
    std::string error;
    // A string where a boolean belongs must be refused with a message, not read as true.
    EXPECT_FALSE(strike.Configure(nlohmann::json{{"mortalOnEnter", "yes"}}, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(EnemyTest, APatrollerFacesItsTravelAndPausesWhileAiming) {
    // An interval of 2 leaves room between aims to see the patrol walk.
    EnemyController* e =
        MakeEnemy({4, 0, 0}, EnemyController::AttackKind::Shooter, EnemyController::MovementKind::Moving, 2);
    SceneObject* root = e->sceneObject();
    auto* move = root->AddComponent<AutoMove>();
    move->IgnoreY = true;
    // The first mark is where the enemy stands, so the walk starts towards the second, at x = 8.
    for (float x : {4.0f, 8.0f}) {
        SceneObject* mark = engine.CreateObject("checkpoint");
        mark->transform().SetPosition({x, 0, 0});
        move->CheckPoints.emplace_back(mark);
    }
    root->SetActive(true);
    Frames(5);
    ASSERT_EQ(move->status, AutoMove::Status::Moving);
    EXPECT_TRUE(e->facingRight()) << "walking towards x = 8";
    // Long enough to reach x = 8 and turn, even with the pause for the aim that falls at about 2
    // seconds.
    Seconds(3.2f);
    EXPECT_FALSE(e->facingRight()) << "walking back";
    std::vector<float> aims;
    // 120 frames are one whole interval of 2 seconds, so the next aim has to begin within the
    // loop. It stops on that frame, which makes the waits below count from the aim's start.
    for (int i = 0; i < 120 && aims.empty(); ++i) {
        Frame();
        if (e->status == EnemyController::Status::ReachingAimPosition) aims.push_back(Time::time());
    }
    ASSERT_FALSE(aims.empty());
    // Taken on the frame the aim was first seen. After 0.3 seconds the arm is still turning and x
    // must be unchanged; after 0.8 the shot is over and the patrol has moved on.
    float x = root->transform().position().x;
    Seconds(0.3f);
    EXPECT_TRUE(move->paused);
    EXPECT_FLOAT_EQ(root->transform().position().x, x) << "the patrol waits for the shot";
    Seconds(0.5f);
    EXPECT_FALSE(move->paused);
    EXPECT_NE(root->transform().position().x, x);
}

}  // namespace
}  // namespace combat_test
