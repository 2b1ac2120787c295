/*
 * Checks how an explosive barrel arms, explodes once, tells the characters around it and removes
 * itself, and that a saw's blood effect can be switched on and off. Barrels and victims are built
 * by hand, and frames are run to arm a barrel before it is set off by a direct call or by a
 * falling body. Each victim counts the explosions it is told of, and the banners asked for are
 * read from the list kept by the base fixture. A barrel destroys itself after its effect, so tests
 * that run past that point must not use its raw pointer again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelObjectFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/IExplodable.h"
#include "game/level_objects/SawController.h"

namespace level_objects_test {

namespace {

// Sets the effect's length and also the waits below: at 60 frames a second, 0.5 s is 30 frames.
constexpr float kEffectSeconds = 0.5f;

// A character as the barrel sees it: something that is told of explosions.
struct Victim : Component, IExplodable {
    // Counts calls, not blasts, so a victim told twice by one explosion shows 2.
    int explosions = 0;
    Vec3 from{};
    void OnExplosion(ExplosiveBarrelBehaviour& source) override {
        ++explosions;
        // Copied during the call, because the barrel is gone by the time some later checks could
        // ask it.
        from = source.transform().position();
    }
};

class ExplosiveBarrelTest : public LevelObjectTest {
protected:
    ExplosiveBarrelBehaviour* MakeBarrel(const Vec3& position) {
        SceneObject* o = Object("Barrel", position);
        // The object stays inactive until every field is set, so that activation finds a finished
        // barrel. The box goes on before the behaviour, which takes its collider when it is
        // created.
        o->SetActive(false);
        AddBox(o, {1, 1.5f, 1});
        o->AddComponent<MeshRenderer>();
        auto* barrel = o->AddComponent<ExplosiveBarrelBehaviour>();
        barrel->explosionRadius = 3;
        barrel->explosionPushForce = 12;
        barrel->affectedLayers.value = (1u << kPlayerLayer) | (1u << kEnemyLayer);
        barrel->mesh = o->Get<MeshRenderer>();
        auto* fx = Object("Explosion", position, o)->AddComponent<ParticleSystem>();
        fx->main.duration = kEffectSeconds;
        fx->main.loop = false;
        // With no play on awake, a playing effect can only have been started by the explosion.
        fx->main.playOnAwake = false;
        barrel->explosionParticles = fx;
        o->SetActive(true);
        return barrel;
    }
    Victim* MakeVictim(const Vec3& position, int layer = kEnemyLayer, int colliders = 1) {
        SceneObject* o = Object("Victim", position);
        o->SetLayer(layer);
        // All the boxes sit on one object, each centred 0.5 higher than the last, so a search by
        // collider can find the same victim more than once.
        for (int i = 0; i < colliders; ++i) AddBox(o, {0.5f, 1, 0.5f})->SetCenter({0, 0.5f * float(i), 0});
        return o->AddComponent<Victim>();
    }
};

TEST_F(ExplosiveBarrelTest, ArmsAfterThreeFramesExplodesOnceAndAlwaysSwallowsTheProjectile) {
    ExplosiveBarrelBehaviour* barrel = MakeBarrel({0, 0, 0});
    // The reference turns false once the object is destroyed, which makes it fit to test after the
    // raw barrel pointer has gone stale.
    Ref<SceneObject> barrelObject(barrel->sceneObject());
    Victim* nearby = MakeVictim({2, 0, 0});
    Frames(2);
    EXPECT_FALSE(barrel->canExplode);
    SceneObject* early = Fire(kPlayerProjectileLayer, {5, 5, 0});
    // The hit is delivered by hand while the projectile itself is far from the barrel, so the
    // moment of impact does not depend on its flight.
    barrel->OnProjectileHit(*early->Get<ProjectileController>());
    EXPECT_TRUE(InPool(early));
    EXPECT_FALSE(barrel->explosionTriggered) << "an unarmed barrel stays whole";
    EXPECT_EQ(nearby->explosions, 0);
    Frames(1);
    EXPECT_TRUE(barrel->canExplode);

    SceneObject* shot = Fire(kPlayerProjectileLayer, {5, 5, 0});
    barrel->OnProjectileHit(*shot->Get<ProjectileController>());
    EXPECT_TRUE(InPool(shot));
    EXPECT_TRUE(barrel->explosionTriggered);
    EXPECT_EQ(nearby->explosions, 1);
    EXPECT_TRUE(barrel->explosionParticles->isPlaying());
    EXPECT_FALSE(barrel->mesh->enabled());
    EXPECT_FALSE(barrel->collider->enabled()) << "the collider on the barrel's object, taken at creation";
    barrel->Explode();
    EXPECT_EQ(nearby->explosions, 1) << "a barrel explodes once";

    // 28 frames fall just short of the 30 the effect lasts; the 4 after them bring the total to
    // 32, just past its end.
    Frames(int(kEffectSeconds * 60) - 2);
    EXPECT_TRUE(barrelObject) << "kept until the effect has played";
    Frames(4);
    EXPECT_FALSE(barrelObject);
}

TEST_F(ExplosiveBarrelTest, VictimsInRangeAreToldAndTwoOrMoreEarnTheRampageBanner) {
    struct Row {
        const char* what;
        std::vector<Vec3> victims;
        int colliders;
        int layer;
        int expected;
    };
    // Positions are relative to the barrel, whose radius is 3. Expected counts notifications, one
    // for each collider found, so a single character with two colliders yields 2 and earns the
    // banner as two characters do.
    const Row rows[] = {
        {"one character", {{2, 0, 0}}, 1, kEnemyLayer, 1},
        {"two characters", {{2, 0, 0}, {-1, 1, 0}}, 1, kEnemyLayer, 2},
        {"one character with two colliders", {{2, 0, 0}}, 2, kEnemyLayer, 2},
        {"a character out of range", {{5, 0, 0}}, 1, kEnemyLayer, 0},
        {"characters on a layer not searched", {{2, 0, 0}, {-1, 1, 0}}, 1, kEnemyProjectileLayer, 0},
    };
    kbtest::LogCapture debugLog(engine::Log::Level::Debug);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        banners.clear();
        debugLog.Clear();
        ExplosiveBarrelBehaviour* barrel = MakeBarrel({10, 0, 0});
        std::vector<Victim*> victims;
        for (const Vec3& v : row.victims) victims.push_back(MakeVictim(v + Vec3{10, 0, 0}, row.layer, row.colliders));
        // The crate is one unit from the barrel on a searched layer but cannot be told of
        // explosions. It must not add to the count: with it counted, the row with one character
        // would reach 2 and raise a banner.
        Object("Crate", {11, 0, 0})->SetLayer(kEnemyLayer);
        AddBox(engine::FindObject("Crate"), {1, 1, 1});
        // One frame more than the three a barrel needs to arm; before that it would not go off.
        Frames(4);
        barrel->Explode();
        int told = 0;
        for (Victim* v : victims) {
            told += v->explosions;
            if (v->explosions) {
                EXPECT_EQ(v->from, (Vec3{10, 0, 0}));
            }
        }
        EXPECT_EQ(told, row.expected);
        bool rampage = row.expected >= 2;
        ASSERT_EQ(banners.size(), rampage ? 1u : 0u);
        if (rampage) {
            EXPECT_EQ(banners[0].kind, UIInstantGratificationManager::Kind::Rampage);
            EXPECT_EQ(banners[0].position, (Vec3{10, 2, 0}));
        }
        // rfind from position 0 is a test for a prefix. The line is expected in every row, even
        // those where nobody is told.
        EXPECT_NE(std::find_if(debugLog.lines().begin(), debugLog.lines().end(),
                               [](const std::string& l) { return l.rfind("Explosion hits: ", 0) == 0; }),
                  debugLog.lines().end());
        for (Victim* v : victims) Destroy(v->sceneObject());
        Destroy(engine::FindObject("Crate"));
        // 32 frames outlast the 30-frame effect, so the spent barrel has removed itself before the
        // next row puts a new one in the same place.
        Frames(int(kEffectSeconds * 60) + 2);
    }
}

TEST_F(ExplosiveBarrelTest, BarrelsNeverChainDirectlyButACharacterThrownIntoOneSetsItOff) {
    ExplosiveBarrelBehaviour* first = MakeBarrel({0, 0.75f, 0});
    // Only 1.5 from the first barrel, half its radius, and armed by the frames below, so neither
    // distance nor arming explains why it stays whole.
    ExplosiveBarrelBehaviour* second = MakeBarrel({1.5f, 0.75f, 0});
    Frames(4);
    first->Explode();
    EXPECT_TRUE(first->explosionTriggered);
    EXPECT_FALSE(second->explosionTriggered);

    // Made after the first blast, so that explosion cannot have thrown it; only its fall brings it
    // onto the second barrel.
    SceneObject* character = Object("Character", {1.5f, 4, 0});
    character->AddComponent<RigidBody>();
    character->AddComponent<SphereCollider>()->SetRadius(0.4f);
    character->AddComponent<Victim>();
    Frames(60);
    EXPECT_TRUE(second->explosionTriggered) << "the falling character crashed into it";
}

TEST_F(ExplosiveBarrelTest, SawBloodPlaysAndStops) {
    SceneObject* saw = Object("Saw", {0, 0, 0});
    saw->SetTag("Obstacle");
    auto* blood = Object("Blood", {0, 0, 0}, saw)->AddComponent<ParticleSystem>();
    blood->main.playOnAwake = false;
    auto* controller = saw->AddComponent<SawController>();
    controller->_blood = blood;
    controller->SetBloodOn(true);
    EXPECT_TRUE(blood->isPlaying());
    controller->SetBloodOn(false);
    EXPECT_FALSE(blood->isPlaying());
}

}  // namespace

}  // namespace level_objects_test
