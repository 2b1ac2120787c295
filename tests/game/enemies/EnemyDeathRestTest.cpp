// Where a killed enemy's body ends up: the real enemy template, killed the three ways a level
// kills (a shot, a saw, a blast) standing on the ground, on a platform's edge and on a crate,
// must fall as a ragdoll thrown the way the hit went and come to rest lying on what is below
// it: no bone body inside a surface, none left hanging in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/physics/Ragdoll.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/guns/ProjectileController.h"
#include "tests/game/player/CombatFixture.h"

namespace combat_test {
namespace {

// A body shape may sink into what it lies on by the physics' contact slop, no more.
constexpr float kSink = 0.04f;
// A resting body touches a surface: its nearest bone is within this of one.
constexpr float kTouch = 0.08f;
constexpr float kStill = 0.01f;  // m a resting bone may drift in a quarter of a second

struct Surface {
    Vec3 center, size;
    float top() const { return center.y + size.y * 0.5f; }
};

enum class Kill { Shot, Saw, Blast };

struct Case {
    const char* name;
    std::vector<Surface> surfaces;  // besides the ground, which is always there
    Vec3 standAt;
    Kill kill;
    float hitFromX;  // the side the shot or blast comes from
};

class EnemyDeathRestTest : public CombatTest, public ::testing::WithParamInterface<std::tuple<Case, uint64_t>> {
protected:
    void SetUp() override {
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
        settings.EnemyPostMortemSlowMotionDuration = 0.01f;
        settings.DeathEnemiesDisappearTime = 100;  // the body stays to be looked at
        MakePool(4);
        surfaces.push_back({{0, -0.5f, 0}, {40, 1, 4}});
        Box("Ground", "Ground", "Ground", surfaces[0].center, surfaces[0].size);
        for (const Surface& s : std::get<0>(GetParam()).surfaces) {
            surfaces.push_back(s);
            Box("Platform", "PlayerPlatform", "Platform", s.center, s.size);
        }
        MakePlayer({-12, 0, 0});
        player->canDie = false;
    }

    EnemyController* SpawnEnemy(const Vec3& at) {
        std::unique_ptr<SceneObject> built = Templates::Load("templates/Enemy").Build();
        if (!built) return nullptr;
        built->transform().SetPosition(at);
        built->transform().SetEulerAngles({0, -90, 0});
        SceneObject* o = built.get();
        engine.Adopt(std::move(built), nullptr);
        return o->Get<EnemyController>();
    }

    // A bone's shape as balls (a capsule's along its length, a box's corners as points).
    struct Ball {
        Vec3 p;
        float r;
    };
    static std::vector<Ball> BoneSamples(const Ragdoll& ragdoll, int muscle) {
        const Ragdoll::Muscle& m = ragdoll.muscles[size_t(muscle)];
        Vec3 at;
        Quat q;
        std::vector<Ball> balls;
        if (!ragdoll.PhysicalBonePose(muscle, at, q)) return balls;
        auto world = [&](const Vec3& local) { return at + q * local; };
        switch (m.shape) {
            case Ragdoll::Shape::Sphere:
                balls.push_back({world(m.center), m.radius});
                break;
            case Ragdoll::Shape::Box:
                for (int corner = 0; corner < 8; ++corner)
                    balls.push_back({world(m.center + Vec3{(corner & 1 ? 0.5f : -0.5f) * m.size.x,
                                                           (corner & 2 ? 0.5f : -0.5f) * m.size.y,
                                                           (corner & 4 ? 0.5f : -0.5f) * m.size.z}),
                                     0.001f});
                break;
            case Ragdoll::Shape::Capsule: {
                Vec3 axis{m.axis == 0 ? 1.0f : 0.0f, m.axis == 1 ? 1.0f : 0.0f, m.axis == 2 ? 1.0f : 0.0f};
                float half = std::max(0.0f, m.length * 0.5f - m.radius);
                constexpr int kAlong = 9;
                for (int k = 0; k < kAlong; ++k)
                    balls.push_back({world(m.center + axis * (half * (2.0f * k / (kAlong - 1) - 1))), m.radius});
                break;
            }
        }
        return balls;
    }

    void KillAndWatch(const Case& c);

    std::vector<Surface> surfaces;
};

TEST_P(EnemyDeathRestTest, TheBodyComesToRestOnWhatIsBelowIt) {
    // Each seed picks its own death clip.
    Random::Seed(std::get<1>(GetParam()));
    KillAndWatch(std::get<0>(GetParam()));
}

void EnemyDeathRestTest::KillAndWatch(const Case& c) {
    EnemyController* e = SpawnEnemy(c.standAt);
    ASSERT_NE(e, nullptr);
    Seconds(0.5f);  // standing, settled on its feet
    Ragdoll* ragdoll = e->ragdoll.Get();
    ASSERT_NE(ragdoll, nullptr);
    Vec3 centre = e->WorldCapsuleCenter();
    switch (c.kill) {
        case Kill::Shot: {
            SceneObject* shot = pool->instantiate("Projectile");
            ASSERT_NE(shot, nullptr);
            auto* projectile = shot->Get<ProjectileController>();
            Vec3 from{c.standAt.x + c.hitFromX, centre.y + 0.3f, 0};
            projectile->Init(from, (centre - from).Normalized(), 20);
            shot->transform().SetPosition(centre + Vec3{c.hitFromX * 0.1f, 0.3f, 0});
            e->OnProjectileHit(*projectile);
            break;
        }
        case Kill::Saw:
            e->RequestDeath();
            break;
        case Kill::Blast: {
            SceneObject* barrel = engine.CreateObject("Barrel");
            barrel->transform().SetPosition({c.standAt.x + c.hitFromX, c.standAt.y + 0.5f, 0});
            auto* source = barrel->AddComponent<ExplosiveBarrelBehaviour>();
            source->explosionPushForce = 15;
            e->OnExplosion(*source);
            break;
        }
    }
    Frames(3);
    ASSERT_TRUE(e->dead);
    ASSERT_TRUE(ragdoll->hasBodies()) << "the body does not fall as a ragdoll";
    EXPECT_EQ(ragdoll->state(), Ragdoll::State::Dead);

    // Thrown the way the hit went (the saw only drops it).
    Vec3 hips;
    Quat q;
    ASSERT_TRUE(ragdoll->PhysicalBonePose(0, hips, q));
    float startX = hips.x;
    Seconds(0.3f);
    ASSERT_TRUE(ragdoll->PhysicalBonePose(0, hips, q));
    if (c.kill != Kill::Saw) EXPECT_LT((hips.x - startX) * c.hitFromX, 0) << "not thrown away from the hit";

    // At rest: no bone moves more than kStill in a quarter of a second (a body the physics has
    // put to sleep keeps its last speed on record, so positions are what count).
    auto pose = [&] {
        std::vector<Vec3> at(ragdoll->muscles.size());
        Quat q;
        for (size_t m = 0; m < at.size(); ++m) ragdoll->PhysicalBonePose(int(m), at[m], q);
        return at;
    };
    float moved = 0;
    for (int i = 0; i < 24; ++i) {
        std::vector<Vec3> before = pose();
        Seconds(0.25f);
        std::vector<Vec3> after = pose();
        moved = 0;
        for (size_t m = 0; m < after.size(); ++m) moved = std::max(moved, (after[m] - before[m]).Length());
        if (moved < kStill) break;
    }
    EXPECT_LT(moved, kStill) << "still moving after six seconds";

    float nearestGap = 1e9f;
    for (int m = 0; m < int(ragdoll->muscles.size()); ++m) {
        for (const Ball& b : BoneSamples(*ragdoll, m)) {
            for (const Surface& surface : surfaces) {
                // Distance, in the screen's plane, from the ball's centre to the surface's block.
                float dx = std::max(std::fabs(b.p.x - surface.center.x) - surface.size.x * 0.5f, 0.0f);
                float dy = std::max(std::fabs(b.p.y - surface.center.y) - surface.size.y * 0.5f, 0.0f);
                float gap = std::sqrt(dx * dx + dy * dy) - b.r;
                EXPECT_GE(gap, -kSink) << "bone " << m << " is " << -gap << " inside a surface (top " << surface.top()
                                       << ") at (" << b.p.x << ", " << b.p.y << ")";
                nearestGap = std::min(nearestGap, gap);
            }
        }
    }
    EXPECT_LT(nearestGap, kTouch) << "the body hangs in the air";
}

// A platform whose right edge is where the enemy stands, and a crate.
const Surface kPlatform{{-1.6f, 2.5f, 0}, {4, 1, 4}};
const Surface kCrate{{0, 0.5f, 0}, {2, 1, 1.2f}};

INSTANTIATE_TEST_SUITE_P(
    Kills, EnemyDeathRestTest,
    ::testing::Combine(::testing::Values(Case{"ShotOnTheGround", {}, {0, 0, 0}, Kill::Shot, -6},
                      Case{"ShotOnAPlatformEdge", {kPlatform}, {0.2f, 3, 0}, Kill::Shot, -6},
                      Case{"ShotBackOntoThePlatform", {kPlatform}, {0.2f, 3, 0}, Kill::Shot, 6},
                      Case{"SawOnACrate", {kCrate}, {0, 1, 0}, Kill::Saw, 0},
                      Case{"BlastOnTheGround", {}, {0, 0, 0}, Kill::Blast, -1.5f},
                      Case{"BlastOffAPlatform", {kPlatform}, {-0.5f, 3, 0}, Kill::Blast, -1.5f}),
                       ::testing::Values(uint64_t(1), uint64_t(2), uint64_t(3), uint64_t(4))),
    [](const ::testing::TestParamInfo<std::tuple<Case, uint64_t>>& info) {
        return std::string(std::get<0>(info.param).name) + "_seed" + std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace combat_test
