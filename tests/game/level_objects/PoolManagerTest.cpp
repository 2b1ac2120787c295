/*
 * Checks that the object pool hands out, takes back and, where allowed, adds copies, and that a
 * reused copy carries nothing over from its earlier life. Each test describes its pools as a tag,
 * a count and a factory function, and the manager fills them when its object is activated. Objects
 * are then asked for by tag and given back, while the lists of idle copies show what the pool
 * holds. Frames are run only where a timer or a trail needs time to pass. A last test covers the
 * tag that a level bound gives its object.
 */
#include <gtest/gtest.h>

#include "engine/effects/TrailRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/LimitController.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/PoolObjectTag.h"
#include "game/level_objects/ShrinkAndDestroyBehaviour.h"
#include "game/player/guns/ClearOnEnable.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManager* Make(std::vector<PoolObject> pools) {
        SceneObject* o = engine.CreateObject("Pool");
        // Activation is what makes the base copies, so the pool list must be in place first. Tests
        // read the filled lists straight after this call, with no frame run.
        o->SetActive(false);
        PoolManager* pool = o->AddComponent<PoolManager>();
        pool->objects = std::move(pools);
        o->SetActive(true);
        return pool;
    }
    // The factory is a plain function pointer, so it can be a static member such as those below
    // but not a lambda that captures.
    static PoolObject Pool(const char* tag, int count, bool extensible, SceneObject* (*make)()) {
        PoolObject p;
        p.tag = tag;
        p.BaseCardinality = count;
        p.Extensible = extensible;
        p.factory = make;
        return p;
    }
    static SceneObject* Plain() { return CreateObject("Copy"); }
    static SceneObject* Trailed() {
        SceneObject* o = CreateObject("Shot");
        SceneObject* trail = CreateObject("Trail");
        trail->transform().SetParent(&o->transform(), false);
        // A small minimum distance lets the one-unit steps of the trail test leave points behind.
        trail->AddComponent<TrailRenderer>()->minVertexDistance = 0.01f;
        o->AddComponent<ClearOnEnable>();  // takes the trail below it at creation
        return o;
    }
    static SceneObject* Shrinking() {
        SceneObject* o = CreateObject("Shell");
        // Without gravity the shell does not fall away during the roughly 300 frames its test
        // runs.
        o->AddComponent<RigidBody>()->SetUseGravity(false);
        o->AddComponent<ShrinkAndDestroyBehaviour>();
        return o;
    }
    Engine engine;
};

TEST_F(PoolManagerTest, BaseCopiesAreMadeUpFrontAndAFixedPoolRunsDry) {
    PoolManager* pool = Make({Pool("Projectile", 2, false, &Plain), Pool("Bullet", 3, false, &Plain)});
    // The outer list follows the order in which the pools were given: index 0 is Projectile, index
    // 1 is Bullet.
    ASSERT_EQ(pool->availableObjects.size(), 2u);
    EXPECT_EQ(pool->availableObjects[0].size(), 2u);
    EXPECT_EQ(pool->availableObjects[1].size(), 3u);
    EXPECT_FALSE(pool->availableObjects[1][0]->activeSelf()) << "idle copies are inactive";
    EXPECT_EQ(pool->availableObjects[1][0]->Get<PoolObjectTag>()->tag, "Bullet");

    SceneObject* a = pool->instantiate("Projectile");
    SceneObject* b = pool->instantiate("Projectile");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    // A fixed pool that has run out answers with null, so callers must be ready for it.
    EXPECT_EQ(pool->instantiate("Projectile"), nullptr) << "the third request of a pool of 2";
    pool->destroy(a);
    EXPECT_EQ(pool->instantiate("Projectile"), a) << "a returned object is handed out again";
}

TEST_F(PoolManagerTest, ReturnsDetachKeepOneEntryAndUnknownNamesUseTheFirstPool) {
    PoolManager* pool = Make({Pool("Projectile", 1, false, &Plain), Pool("Bullet", 1, false, &Plain)});
    SceneObject* parent = engine.CreateObject("Hand");
    SceneObject* p = pool->instantiate("Projectile");
    p->transform().SetParent(&parent->transform());
    pool->destroy(p);
    // A second entry for the same object would let the pool hand it to two users at once.
    pool->destroy(p);
    EXPECT_EQ(pool->availableObjects[0].size(), 1u) << "returning twice keeps one entry";
    // A returned object must let go of its parent, or it would go on following the hand it was
    // held in.
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_FALSE(p->activeSelf());
    // An unknown tag gives the same index as the first pool, so the result alone does not tell a
    // wrong name from a right one.
    EXPECT_EQ(pool->IndexByTag("Nothing"), 0);
    EXPECT_EQ(pool->instantiate("Nothing"), p) << "falls back to the first pool";
}

TEST_F(PoolManagerTest, AnExtensiblePoolGrowsAndItsNewCopiesJoinOnReturn) {
    PoolManager* pool = Make({Pool("Magazine", 1, true, &Plain)});
    SceneObject* first = pool->instantiate("Magazine");
    SceneObject* extra = pool->instantiate("Magazine");
    ASSERT_TRUE(first && extra);
    EXPECT_NE(first, extra);
    EXPECT_EQ(extra->Get<PoolObjectTag>()->tag, "Magazine");
    pool->destroy(extra);
    pool->destroy(first);
    // The pool began with one copy and now keeps both: growth is lasting, not undone on return.
    EXPECT_EQ(pool->availableObjects[0].size(), 2u);
}

TEST_F(PoolManagerTest, AShrinkingObjectReturnsItselfAndRestartsAtFullSize) {
    PoolManager* pool = Make({Pool("Bullet", 1, false, &Shrinking)});
    SceneObject* shell = pool->instantiate("Bullet");
    // 125 frames are about 2.08 s, just after the shrink sets in at two seconds.
    engine.RunFrames(60 * 2 + 5);
    EXPECT_LT(shell->transform().localScale().x, 1) << "shrinking after two seconds";
    SceneObject* again = pool->instantiate("Bullet");
    EXPECT_EQ(again, nullptr) << "still in use while it shrinks";
    // Brings the total to 145 frames, about 2.4 s, by which time the shrink is over.
    engine.RunFrames(20);
    EXPECT_FALSE(shell->activeSelf()) << "returned when the shrink ends";
    again = pool->instantiate("Bullet");
    ASSERT_EQ(again, shell);
    EXPECT_EQ(shell->transform().localScale(), Vec3::One()) << "a reused object starts at full size";
    engine.RunFrames(60 + 10);  // past one second of its life, then handed back early and reused
    pool->destroy(shell);
    ASSERT_EQ(pool->instantiate("Bullet"), shell);
    EXPECT_EQ(shell->transform().localScale(), Vec3::One());
    // The earlier life had run 70 frames, so a timer left over from it would start the shrink 50
    // frames into this one. The new life is only 90 frames old, short of its own 120, so full size
    // here shows that the timer began afresh.
    engine.RunFrames(60 + 30);
    EXPECT_EQ(shell->transform().localScale(), Vec3::One()) << "the earlier life's timer and shrink are gone";
    EXPECT_TRUE(shell->activeSelf());
}

TEST_F(PoolManagerTest, AReusedObjectStartsWithoutTheTrailItLeftBehind) {
    PoolManager* pool = Make({Pool("Projectile", 1, false, &Trailed)});
    SceneObject* shot = pool->instantiate("Projectile");
    auto* trail = shot->GetInChildren<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    for (int i = 0; i < 5; ++i) {
        shot->transform().SetPosition({float(i), 0, 0});
        engine.RunFrame();
    }
    ASSERT_GT(trail->positionCount(), 0) << "the flight drew a trail";
    pool->destroy(shot);
    // Capturing starts after the flight and the return, so the single line expected below comes
    // from the reuse alone, and the trail is cleared once.
    kbtest::LogCapture log(engine::Log::Level::Debug);
    ASSERT_EQ(pool->instantiate("Projectile"), shot);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Clear!"});
}

TEST(LimitControllerTest, TagsItsObjectAsALimit) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Limit");
    // The tag must be there as soon as the component is added; no frame is run.
    o->AddComponent<LimitController>();
    EXPECT_EQ(o->tag(), "Limit");
}

}  // namespace
