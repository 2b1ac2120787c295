// What the characters' looks hang on: the dresser's body materials per kind, the real
// templates dressed as the player and as each enemy kind, the gun arm following the aim, the
// projectile's side colours and trail, the muzzle flash and the one-shot effects that clear
// themselves away.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyController.h"
#include "game/player/character/ArmAimBehaviour.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "tests/engine/effects/AllocationCounter.h"

namespace combat_test {
namespace {

// Adds the project's real data to the combat fixture, so that shipped templates can be built and
// inspected. A fatal failure in SetUp makes gtest skip the test body.
class CharacterLooksTest : public CombatTest {
protected:
    void SetUp() override {
        // Types are registered before the data is loaded because templates name their components
        // by type.
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
    }
    // Builds a template and lets `prepare` set its fields before it comes alive.
    template <class Prepare>
    SceneObject* Spawn(const char* path, Prepare prepare) {
        // Declared before the load and read after Adopt, so data errors from building, from
        // `prepare` and from coming alive are all gathered. They fail the test, yet the object is
        // still returned.
        DataErrorCollector errors;
        std::unique_ptr<SceneObject> built = Templates::Load(path).Build();
        if (!built) return nullptr;
        prepare(*built);
        // The raw pointer is taken before the move, which empties `built`. From Adopt on, the
        // engine owns the object.
        SceneObject* o = built.get();
        engine.Adopt(std::move(built), nullptr);
        for (const DataError& e : errors.errors()) ADD_FAILURE() << e.ToString();
        return o;
    }
    // A bare character: only the body model it cannot be made without.
    CharacterController* MakeCharacter(const char* name) {
        SceneObject* o = engine.CreateObject(name);
        // Kept inactive until Body is set, so the controller does not wake without its model.
        o->SetActive(false);
        auto* character = o->AddComponent<CharacterController>();
        character->Body = engine.CreateObject("Body", o);
        o->SetActive(true);
        return character;
    }
    // Gives null when the torso or its renderer is missing, so callers must check before comparing
    // looks.
    static const Material* TorsoMaterial(SceneObject& character) {
        SceneObject* torso = character.FindDeep("TorsoMesh");
        return torso && torso->Get<MeshRenderer>() ? torso->Get<MeshRenderer>()->sharedMaterial() : nullptr;
    }
    // Being on the joint is not enough: the prop must also be active along with all its ancestors,
    // and the joint must be its direct parent.
    static bool WornOn(SceneObject& character, const char* prop, const char* joint) {
        SceneObject* p = character.FindDeep(prop);
        return p && p->activeInHierarchy() && p->parent() && p->parent()->name() == joint;
    }
};

TEST_F(CharacterLooksTest, TheDresserGivesEachKindItsBodyMaterial) {
    Material player, shooting, staticEnemy, challengeShooting, challengeStatic, original;
    SceneObject* o = engine.CreateObject("Body");
    auto* torso = engine.CreateObject("Torso", o)->AddComponent<MeshRenderer>();
    auto* sleeve = engine.CreateObject("Sleeve", o)->AddComponent<MeshRenderer>();
    auto* dresser = o->AddComponent<CharacterMateriaBehaviour>();
    dresser->CharacterRenderer = torso;
    dresser->BodyParts = {sleeve};
    struct Case {
        CharacterType type;
        bool gun, knife, challenger;
        const Material* expected;
    };
    // The enemy with neither gun nor knife expects the static material, so the gun alone decides
    // between shooting and static looks; `challenger` then picks the variant.
    for (const Case& c : {Case{CharacterType::Player, false, false, false, &player},
                          Case{CharacterType::Enemy, true, false, false, &shooting},
                          Case{CharacterType::Enemy, true, false, true, &challengeShooting},
                          Case{CharacterType::Enemy, false, true, false, &staticEnemy},
                          Case{CharacterType::Enemy, false, false, false, &staticEnemy},
                          Case{CharacterType::Enemy, false, true, true, &challengeStatic}}) {
        dresser->PlayerMaterial = &player;
        dresser->ShootingEnemyMaterial = &shooting;
        dresser->StaticEnemyMaterial = &staticEnemy;
        dresser->ChallengeShootingEnemyMaterial = &challengeShooting;
        dresser->ChallengeStaticEnemyMaterial = &challengeStatic;
        dresser->Type = c.type;
        dresser->gun = c.gun;
        dresser->knife = c.knife;
        dresser->challenger = c.challenger;
        // Resets both renderers so that one case cannot pass on the last one's result. The fourth
        // and fifth cases both expect `staticEnemy`, and without this a Dress that did nothing
        // would go unnoticed in the fifth.
        torso->SetSharedMaterial(&original);
        sleeve->SetSharedMaterial(&original);
        dresser->Dress();
        EXPECT_EQ(torso->sharedMaterial(), c.expected) << "gun " << c.gun << " knife " << c.knife;
        EXPECT_EQ(sleeve->sharedMaterial(), c.expected) << "the body's other pieces wear it too";
    }
    // An unset material leaves the body as it was.
    dresser->Type = CharacterType::Player;
    dresser->PlayerMaterial = nullptr;
    torso->SetSharedMaterial(&original);
    dresser->Dress();
    EXPECT_EQ(torso->sharedMaterial(), &original);
}

TEST_F(CharacterLooksTest, TheTemplatesDressThePlayerAndEachEnemyKindApart) {
    SceneObject* hero = Spawn("templates/Player", [](SceneObject&) {});
    ASSERT_TRUE(hero);
    // The player is dressed by an explicit call, whereas the enemies must already be dressed when
    // Spawn returns, since no frame runs before their materials are read.
    hero->Get<PlayerController>()->cmb->Dress();
    // The attack kind is set before the template comes alive, because the enemy chooses its outfit
    // and weapon at that point.
    SceneObject* shooter = Spawn("templates/Enemy", [](SceneObject& o) {
        o.Get<EnemyController>()->_attackKind = EnemyController::AttackKind::Shooter;
    });
    SceneObject* stabber = Spawn("templates/Enemy", [](SceneObject& o) {
        o.Get<EnemyController>()->_attackKind = EnemyController::AttackKind::Stabber;
    });
    ASSERT_TRUE(shooter && stabber);
    const Material* looks[] = {TorsoMaterial(*hero), TorsoMaterial(*shooter), TorsoMaterial(*stabber)};
    for (const Material* m : looks) ASSERT_TRUE(m);
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[0], looks[2]);
    EXPECT_NE(looks[1], looks[2]) << "shooters and stabbers look different";
    EXPECT_TRUE(WornOn(*hero, "PlayerGlasses", "Head"));
    // FindDeep returns the hat although it is inactive: the prop exists on this character but is
    // switched off.
    EXPECT_FALSE(hero->FindDeep("Hat")->activeInHierarchy());
    EXPECT_TRUE(WornOn(*shooter, "Hat", "Head"));
    EXPECT_TRUE(WornOn(*shooter, "Tie", "Neck"));
    EXPECT_TRUE(WornOn(*shooter, "EnemyGun", "LeftHand")) << "the shooter's gun in its aiming hand";
    // The controller must hold the very gun that is shown in the hand, not another one in the
    // template.
    EXPECT_EQ(shooter->Get<EnemyController>()->gunController->sceneObject(), shooter->FindDeep("EnemyGun"));
    EXPECT_TRUE(WornOn(*stabber, "Knife", "LeftHand"));
    EXPECT_FALSE(stabber->FindDeep("Hat")->activeInHierarchy());
    // Every muscle of the ragdolls lies on a bone of the body.
    for (SceneObject* c : {hero, shooter}) {
        Ragdoll* ragdoll = c->GetInChildren<Ragdoll>(true);
        ASSERT_TRUE(ragdoll);
        EXPECT_GE(ragdoll->muscles.size(), 10u);
        for (const Ragdoll::Muscle& m : ragdoll->muscles) EXPECT_TRUE(m.bone) << c->name();
    }
}

TEST_F(CharacterLooksTest, TheGunArmPointsAlongThePivotsAimAndKeepsItsTopUp) {
    SceneObject* pivot = engine.CreateObject("ArmPivot");
    SceneObject* arm = engine.CreateObject("RightUpperArm");
    auto* aim = arm->AddComponent<ArmAimBehaviour>();
    aim->pivot = pivot;
    // The pivot's rotation carries this offset on top of the aim angle, and the arm has to take it
    // out again. An aim of 45 turns the pivot to 270 degrees, yet the arm's right axis must point
    // along (0.71, 0.71).
    constexpr float kArmAngleOffset = 225;
    for (float angle : {0.0f, 45.0f, 90.0f, 150.0f, 180.0f, -120.0f, -90.0f}) {
        pivot->transform().SetRotation(Quat::AngleAxis(angle + kArmAngleOffset, Vec3::Forward()));
        // The arm follows the pivot during a frame, so the new rotation has no effect until one
        // has run.
        Frame();
        Vec3 along = arm->transform().right();
        EXPECT_NEAR(along.x, std::cos(angle * kDeg2Rad), 1e-3f) << angle;
        EXPECT_NEAR(along.y, std::sin(angle * kDeg2Rad), 1e-3f) << angle;
        EXPECT_NEAR(along.z, 0, 1e-3f) << angle;
        // A plain turn about z would point the arm's up axis straight down at 180 degrees, so
        // leftward aims need a roll as well. At 90 and -90 the axis is level and its y is 0, hence
        // the small negative margin.
        EXPECT_GE(arm->transform().up().y, -1e-3f) << "the gun stays upright at " << angle;
    }
    // With nothing left in the screen plane there is no direction to turn to, and the answer must
    // be the identity instead of the result of normalising a zero vector.
    EXPECT_EQ(ArmAimBehaviour::LimbRotation({0, 0, 1}).EulerAngles(), Quat::Identity().EulerAngles())
        << "an aim with no screen-plane part leaves the limb unturned";
}

TEST_F(CharacterLooksTest, AProjectileWearsItsSidesTintAndTrailAndForgetsTheOldTrail) {
    SceneObject* o = engine.CreateObject("Pool");
    // The pool stays inactive while its entries are filled in, so it wakes with the complete list.
    o->SetActive(false);
    pool = o->AddComponent<PoolManager>();
    PoolObject one;
    one.tag = "Projectile";
    one.BaseCardinality = 1;  // both sides' shots are the same reused object
    one._templateObject = TemplateRef("templates/Projectile");
    pool->objects.push_back(one);
    o->SetActive(true);
    auto* character = MakeCharacter("Shooter");
    struct Case {
        const char* layer;
        bool enemy;
    };
    for (const Case& c : {Case{"PlayerProjectile", false}, Case{"EnemyProjectile", true}}) {
        // The pool has a single projectile, so the first side's shot must go back before the
        // second side can fire. This is what makes the second pass test a reused object.
        for (SceneObject* p : FindAllWithTag("Projectile")) pool->destroy(p);
        Frame();
        ProjectileController* shot = character->ProjectileShoot({0, 2, 0}, {1, 0, 0}, 5, c.layer);
        ASSERT_TRUE(shot) << c.layer;
        ASSERT_TRUE(shot->_renderer && shot->_trail);
        // The trail is a render component too, so `_renderer` could be pointing at it. The cast
        // brings both pointers to a common type for the comparison.
        EXPECT_NE(static_cast<RenderComponent*>(shot->_trail.Get()), shot->_renderer.Get())
            << "the body, not the trail";
        const Color& tint = c.enemy ? shot->EnemyTint : shot->PlayerTint;
        const Gradient& trail = c.enemy ? shot->EnemyTrail : shot->PlayerTrail;
        // Reads the colour the renderer actually draws with, so a tint that is chosen but not
        // applied would be caught.
        Color drawn = shot->_renderer->drawnMaterial()->GetColor("_Tint");
        EXPECT_NEAR(drawn.r, tint.r, 1e-4f) << c.layer;
        EXPECT_NEAR(drawn.g, tint.g, 1e-4f) << c.layer;
        EXPECT_NEAR(drawn.b, tint.b, 1e-4f) << c.layer;
        for (float t : {0.0f, 0.4f, 0.75f, 1.0f}) {
            Color want = trail.Evaluate(t), drawnTrail = shot->_trail->colorGradient.Evaluate(t);
            EXPECT_NEAR(drawnTrail.g, want.g, 1e-4f) << c.layer << " at " << t;
            EXPECT_NEAR(drawnTrail.b, want.b, 1e-4f) << c.layer << " at " << t;
            EXPECT_NEAR(drawnTrail.a, want.a, 1e-4f) << c.layer << " at " << t;
        }
        EXPECT_GT(trail.Evaluate(0).g, trail.Evaluate(1).g) << c.layer << ": the colour changes along the trail";
        EXPECT_EQ(trail.Evaluate(1).a, 0) << c.layer << ": the tail fades out";
        // Checked before any frame runs. In the second pass the trail still had points from ten
        // frames of the first flight, and these must be gone by the time the shot is handed out.
        EXPECT_EQ(shot->_trail->positionCount(), 0) << "no streak from where it flew before";
        Frames(10);
        EXPECT_GT(shot->_trail->positionCount(), 0) << "it leaves a trail in flight";
    }
}

TEST_F(CharacterLooksTest, AShotFlashesTheMuzzleAndSpawnedEffectsGoOnceTheyHavePlayedOut) {
    SceneObject* gun = Spawn("templates/guns/Carbine", [](SceneObject&) {});
    ASSERT_TRUE(gun);
    auto* simple = gun->Get<Guns::Simple>();
    ASSERT_TRUE(simple->GunFireParticles);
    EXPECT_FALSE(simple->GunFireParticles->isPlaying());
    // No frame runs between the shot and the checks, so the flash has to start and emit its first
    // particles within this call.
    simple->Shot();
    EXPECT_TRUE(simple->GunFireParticles->isPlaying());
    EXPECT_GT(simple->GunFireParticles->particleCount(), 0);

    auto* victim = MakeCharacter("Victim");
    victim->bloodParticle = TemplateRef("templates/effects/Blood");
    victim->Die();
    SceneObject* blood = FindObject("Blood");
    ASSERT_TRUE(blood);
    // A Ref turns null when its object is destroyed, while the raw pointer would dangle. Past this
    // line only the Ref may be used.
    Ref<SceneObject> spawned(blood);
    // Six frames are 0.1 seconds, well inside the splash. The further 1.5 seconds bring the total
    // to 1.6, by which time the effect must have removed itself.
    Frames(6);
    EXPECT_TRUE(spawned) << "still splashing";
    Seconds(1.5f);
    EXPECT_FALSE(spawned) << "gone once its particles have died";
}

TEST_F(CharacterLooksTest, JumpsWithTheDressedTemplatesAllocateNothingOnceWarm) {
    // If the counter did not work in this build, it would report zero and the final check would
    // prove nothing.
    ASSERT_TRUE(kbtest::AllocationCounter::Works());
    SceneObject* o = engine.CreateObject("Pool");
    o->SetActive(false);
    pool = o->AddComponent<PoolManager>();
    // Only shots: a spent case or magazine returns itself through a routine started on every
    // reuse, whose frame is allocated each time (that is its owner's matter, not the looks').
    PoolObject shots;
    shots.tag = "Projectile";
    shots.BaseCardinality = 8;
    shots._templateObject = TemplateRef("templates/Projectile");
    pool->objects.push_back(shots);
    o->SetActive(true);
    Ground();
    // The game's own sound manager, so each shot plays its sound as in the game.
    ASSERT_TRUE(Spawn("templates/services/SoundManager", [](SceneObject&) {}));
    // Placed slightly above the ground, so that the player drops and makes a real landing before
    // the first jump.
    SceneObject* hero = Spawn("templates/Player", [](SceneObject& h) { h.transform().SetPosition({0, 0.05f, 0}); });
    ASSERT_TRUE(hero);
    player = hero->Get<PlayerController>();
    // Fills in by hand what MakePlayer sets for the coded rig, since this player comes from the
    // template. The aim point is refreshed after that.
    player->settings = &settings;
    player->challengeMode = &challenge;
    player->RefreshAimPoint();
    settings.RecoilBaseVelocity = 7;
    // One full jump: a shot aimed steeply down lifts the player by its recoil, and a second one
    // leaning the other way follows ten frames later, in the air. Returns false if the player does
    // not leave the ground and land within UntilLanded's limit.
    auto jump = [&] {
        Fire(FromPivot(0.3f, -1));
        Frames(10);
        Fire(FromPivot(-0.3f, -1));  // a shot in the air: flash, shell, trail, loosened body
        return UntilLanded();
    };
    Frames(30);
    // Warm-up: the landing on the spawn refills without a throw, so the jumps throw the first magazines.
    ASSERT_TRUE(jump());
    ASSERT_TRUE(jump());
    ASSERT_TRUE(jump());
    // Lets the effects of the warm-up jumps play out, so that their last frames do not fall into
    // the counted stretch.
    Frames(30);
    // Counting starts here, after three jumps have grown the buffers and used the pooled objects.
    // It covers the fourth jump and the half second after its landing.
    kbtest::AllocationCounter counter;
    ASSERT_TRUE(jump());
    Frames(30);
    EXPECT_EQ(counter.count(), 0u) << "heap allocations in a warm jump";
}

}  // namespace
}  // namespace combat_test
