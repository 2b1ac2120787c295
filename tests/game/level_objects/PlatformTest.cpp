/*
 * Builds platforms from plain objects, runs the engine a counted number of frames and checks what
 * shots, beam rebuilding, themes and the one-way volume do to them. Shots come from the fixture's
 * pool and are placed straight inside the platform's collider, so contact needs no flight time.
 * From there the collider's component passes the hit to the platform, which returns the shot and
 * may shatter. Frame counts matter throughout: contacts, destruction and the return of shots show
 * up after a frame has run, so the checks follow a call to Frames.
 */
#include <gtest/gtest.h>

#include "LevelObjectFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Settings.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/level_objects/PlatformTriggerController.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"

namespace level_objects_test {

namespace {

constexpr int kShards = 3;

class PlatformTest : public LevelObjectTest {
protected:
    // A platform at (0, 5, 0): full, broken and shard models, one solid collider that hands
    // projectiles to the platform, a beam column (template beam only) and its stand.
    PlatformBehaviour* MakePlatform(bool broken) {
        SceneObject* root = Object("Platform", {0, 5, 0});
        // The root is inactive while parts are added and references assigned, and is activated at
        // the end, so the components first become active with everything in place.
        root->SetActive(false);
        auto* p = root->AddComponent<PlatformBehaviour>();
        root->AddComponent<Themeable>();
        p->IsBroken = broken;
        p->FullPlatform = Object("Full", {0, 5, 0}, root);
        p->FullPlatform->AddComponent<MeshRenderer>();
        p->BrokenPlatform = Object("Broken", {0, 5, 0}, root);
        p->BrokenPlatform->AddComponent<MeshRenderer>();
        p->PlatformShards = Object("Shards", {0, 5, 0}, root);
        for (int i = 0; i < kShards; ++i) {
            // World x is -1.5, 0 and 1.5 for the three shards. With a radius of 0.2 they do not
            // touch each other, so they start without pushing one another.
            SceneObject* shard = Object("Shard", {-1.5f + 1.5f * float(i), 5, 0}, p->PlatformShards.Get());
            // Without gravity, the velocity measured after shattering comes from the throw.
            // Falling would make y negative and spoil the check.
            shard->AddComponent<RigidBody>()->SetUseGravity(false);
            shard->AddComponent<SphereCollider>()->SetRadius(0.2f);
            shard->AddComponent<MeshRenderer>();
        }
        p->PlatformShards->SetActive(false);
        p->Colliders = Object("Colliders", {0, 5, 0}, root);
        // The box is 1 high around y = 5, so it spans 4.5 to 5.5, and the beams and the stand
        // start at its underside.
        SceneObject* solid = Object("Solid", {0, 5, 0}, p->Colliders.Get());
        AddBox(solid, {4, 1, 2});
        solid->AddComponent<PlatformColliderBehaviour>()->Platform = p;
        p->BeamsContainer = Object("Beams", {0, 4.5f, 0}, root);
        Object("Beam", {0, 4.5f, 0}, p->BeamsContainer.Get())->AddComponent<MeshRenderer>();
        p->Stand = Object("Stand", {0, 4.5f, 0}, root);
        root->SetActive(true);
        return p;
    }
};

TEST_F(PlatformTest, ProjectilesAreSwallowedOneFrameAfterContactAndOnlyPlayerShotsShatterBrokenPlatforms) {
    struct Row {
        const char* what;
        bool broken;
        int layer;
        bool shatters;
    };
    // All four pairings of platform state and shot layer. Every shot is swallowed, but just the
    // last pairing shatters.
    const Row rows[] = {
        {"player shot on an intact platform", false, kPlayerProjectileLayer, false},
        {"enemy shot on an intact platform", false, kEnemyProjectileLayer, false},
        {"enemy shot on a broken platform", true, kEnemyProjectileLayer, false},
        {"player shot on a broken platform", true, kPlayerProjectileLayer, true},
    };
    Random::Seed(7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlatformBehaviour* p = MakePlatform(row.broken);
        Frames(1);
        // The pulse counter runs on across the rows, so each row looks at the difference.
        int pulsesBefore = heavyPulses;
        SceneObject* shot = Fire(row.layer, {0, 5, 0});
        Frames(1);  // the contact
        EXPECT_TRUE(shot->activeSelf()) << "kept until one frame after the contact";
        Frames(1);
        EXPECT_TRUE(InPool(shot));
        // The argument includes inactive objects in the search, so the box is found whatever state
        // the platform has left its parts in.
        auto* solid = p->Colliders->GetInChildren<BoxCollider>(true);
        EXPECT_EQ(solid->enabled(), !row.shatters);
        EXPECT_EQ(p->PlatformShards->activeSelf(), row.shatters);
        EXPECT_EQ(p->BrokenPlatform->activeSelf(), !row.shatters);
        EXPECT_EQ(heavyPulses - pulsesBefore, row.shatters ? 1 : 0);
        if (row.shatters) {
            // The throw is read one frame after the shot's return, when the shards have become
            // active.
            Frames(1);
            for (RigidBody* rb : p->PlatformShards->GetAllInChildren<RigidBody>()) {
                Vec3 v = rb->velocity();
                EXPECT_GE(v.x, 0);
                EXPECT_GE(v.y, 0);
                EXPECT_GE(v.z, 0);
                // With no component negative, a sum above zero means that at least one is
                // positive, so a shard left at rest fails.
                EXPECT_GT(v.x + v.y + v.z, 0) << "each shard is thrown";
            }
            // At 60 frames a second, 2 seconds are 120 frames. This check comes 61 frames after
            // the shot's return and the next one after 123, one on each side of the limit.
            Frames(60);
            EXPECT_EQ(p->PlatformShards->children().size(), size_t(kShards)) << "shards live 2 seconds";
            Frames(62);
            EXPECT_TRUE(p->PlatformShards->children().empty());
            EXPECT_TRUE(p->sceneObject()->activeSelf()) << "the platform's root stays";
        }
        // The next row builds its platform in the same place, so this one is destroyed and given a
        // frame to disappear.
        Destroy(p->sceneObject());
        Frames(1);
    }
}

// Both shots lie within the box's x range of -2 to 2 and are apart from each other, so they touch
// in the same step. The second must still go back to the pool, but may not cause a second pulse.
TEST_F(PlatformTest, ShotsArrivingTogetherShatterThePlatformOnce) {
    PlatformBehaviour* p = MakePlatform(true);
    Frames(1);
    SceneObject* first = Fire(kPlayerProjectileLayer, {-1, 5, 0});
    SceneObject* second = Fire(kPlayerProjectileLayer, {1, 5, 0});
    Frames(2);
    EXPECT_TRUE(InPool(first));
    EXPECT_TRUE(InPool(second));
    EXPECT_TRUE(p->PlatformShards->activeSelf());
    EXPECT_EQ(heavyPulses, 1);
}

TEST_F(PlatformTest, AnObjectWithoutTheProjectileTagIsIgnored) {
    PlatformBehaviour* p = MakePlatform(true);
    Frames(1);
    SceneObject* shot = Fire(kPlayerProjectileLayer, {0, 5, 0});
    // Everything else matches the case that shatters, a player shot on a broken platform, so the
    // tag alone makes the difference. Three frames are one more than a tagged shot needs.
    shot->SetTag("Untagged");
    Frames(3);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_TRUE(p->BrokenPlatform->activeSelf());
}

TEST_F(PlatformTest, TheBeamColumnReachesTheGroundBelow) {
    // Worked through: 5 / 2 = 2.5 rounds up to 3, less the template leaves 2. An exact fit, 4 / 2
    // = 2, leaves 1. At 1.5 / 2 the template alone reaches the ground, and 4.4 / 1 rounds up to 5
    // and leaves 4.
    struct Row {
        float height;  // of the beams container above the ground's top, below the platform
        float beamsHeight;
        int copies;  // beams below the template
    };
    // ceil(height / beamsHeight) - 1 copies; the stand 1 below the hit.
    const Row rows[] = {{5, 2, 2}, {4, 2, 1}, {1.5f, 2, 0}, {4.4f, 1, 4}};
    // The box is 1 high around y = -0.5, so its top is at y = 0 and the container's height equals
    // its distance to the ground.
    SceneObject* ground = Object("Ground", {0, -0.5f, 0});
    AddBox(ground, {20, 1, 20});
    for (const Row& row : rows) {
        SCOPED_TRACE("height " + std::to_string(row.height) + ", beams of " + std::to_string(row.beamsHeight));
        PlatformBehaviour* p = MakePlatform(true);
        p->BeamsHeight = row.beamsHeight;
        p->BeamsContainer->transform().SetPosition({0, row.height, 0});
        // A column left from an earlier, longer rebuild.
        for (int i = 0; i < 4; ++i) Object("Old", {0, 0, 0}, p->BeamsContainer.Get());
        Frames(1);
        ASSERT_TRUE(p->RebuildBeams());
        // Removed beams leave the list of children after a frame, so the count below would be too
        // high without it.
        Frames(1);
        EXPECT_FALSE(p->FullPlatform->activeSelf());
        EXPECT_TRUE(p->BrokenPlatform->activeSelf());
        const auto& beams = p->BeamsContainer->children();
        ASSERT_EQ(beams.size(), size_t(1 + row.copies));
        // The template stays first and the copies follow it downwards, which the loop below relies
        // on.
        EXPECT_EQ(beams[0]->name(), "Beam");
        for (int i = 1; i <= row.copies; ++i) {
            EXPECT_FLOAT_EQ(beams[size_t(i)]->transform().localPosition().y, -row.beamsHeight * float(i));
            // The "Old" objects have no renderer. In the row with 4 copies the count alone could
            // not tell them from new beams, but this does.
            EXPECT_NE(beams[size_t(i)]->Get<MeshRenderer>(), nullptr);
        }
        // A height of 5 gives -6: the distance down to the ground plus 1, as a local position.
        EXPECT_FLOAT_EQ(p->Stand->transform().localPosition().y, -1 - row.height);
        Destroy(p->sceneObject());
        Frames(1);
    }

    PlatformBehaviour* p = MakePlatform(false);
    ground->SetActive(false);
    Frames(1);
    EXPECT_FALSE(p->RebuildBeams()) << "nothing below: the column stays as it is";
    Frames(1);
    EXPECT_EQ(p->BeamsContainer->children().size(), 1u);
    EXPECT_TRUE(p->FullPlatform->activeSelf());
}

TEST_F(PlatformTest, ThemeHidesBeamsAndDressesEveryRendererIncludingInactiveOnes) {
    PlatformBehaviour* p = MakePlatform(true);
    Material stone("Lit", "stone");
    ThemeObject theme;
    theme.PlatformMaterial = &stone;
    theme.HidePlatformBeams = true;
    p->Get<Themeable>()->Apply(theme, nullptr);
    EXPECT_FALSE(p->BeamsContainer->activeSelf());
    auto renderers = p->sceneObject()->GetAllInChildren<MeshRenderer>(true);
    // Full, broken and beam make 3, plus 3 shards. The shards and the now hidden beams are
    // inactive, so the search has to include inactive objects.
    ASSERT_EQ(renderers.size(), size_t(3 + kShards));
    for (MeshRenderer* r : renderers) EXPECT_EQ(r->sharedMaterial(), &stone);
    // Hiding must be reversible: a second theme without the flag has to switch the container on
    // again.
    theme.HidePlatformBeams = false;
    p->Get<Themeable>()->Apply(theme, nullptr);
    EXPECT_TRUE(p->BeamsContainer->activeSelf());
}

TEST_F(PlatformTest, OneWayPlatformIsPassableOnlyWhileThePlayerIsInsideAndTheSettingIsOn) {
    for (bool oneWay : {true, false}) {
        SCOPED_TRACE(oneWay ? "setting on" : "setting off");
        Settings settings;
        settings.OneWayPlatforms = oneWay;
        SceneObject* platform = Object("Platform", {0, 5, 0});
        BoxCollider* solid = AddBox(platform, {4, 1, 2});
        // The volume spans y 3 to 5 and reaches into the platform's lower half. The bodies span
        // 3.75 to 4.25, so they can be in the volume without touching the solid box, which starts
        // at 4.5.
        SceneObject* volume = Object("Volume", {0, 4, 0});
        AddBox(volume, {4, 2, 2}, true);
        auto* controller = volume->AddComponent<PlatformTriggerController>();
        controller->_collider = solid;
        controller->settings = &settings;
        // Checked before a frame has run: the controller finds the trigger box on its own object,
        // which is why the box is added first.
        EXPECT_EQ(controller->_triggerCollider.Get(), volume->Get<BoxCollider>());

        SceneObject* enemy = Object("Enemy", {10, 4, 0});
        auto* enemyBody = enemy->AddComponent<RigidBody>();
        enemyBody->SetIsKinematic(true);
        AddBox(enemy, {0.5f, 0.5f, 0.5f});
        SceneObject* player = Object("Player", {-10, 4, 0});
        player->SetTag("Player");
        auto* body = player->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        AddBox(player, {0.5f, 0.5f, 0.5f});
        Frames(2);
        // The enemy stays inside for the rest of the round, so the last check also shows that its
        // presence does not keep the platform open.
        enemy->transform().SetPosition({1, 4, 0});
        Frames(2);
        EXPECT_FALSE(solid->isTrigger()) << "only the player opens the platform";
        player->transform().SetPosition({0, 4, 0});
        Frames(2);
        // An open platform is one whose collider has become a trigger. With the setting off, the
        // player inside must leave it solid.
        EXPECT_EQ(solid->isTrigger(), oneWay);
        player->transform().SetPosition({-10, 4, 0});
        Frames(2);
        EXPECT_FALSE(solid->isTrigger());
        // The controller points at the settings local to this round, so its object is destroyed
        // and a frame is run before they go out of scope.
        for (SceneObject* o : {platform, volume, enemy, player}) Destroy(o);
        Frames(1);
    }
}

}  // namespace

}  // namespace level_objects_test
