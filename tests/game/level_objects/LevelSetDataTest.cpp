// Every level of the normal and the challenge lists, built from its template: a spawn point
// standing on a ground or a player platform with nothing in the player's way and no saw or
// barrel blast within reach, at least one enemy, every enemy (and every point of a patrol)
// standing on a collider, no patrol walking into a saw, two bounds with everything between
// them, every floor the player can leave (platforms, crates, walls) on the player-platform
// layer (leaving it re-arms the landing that refills the gun), every enemy in the first view
// or marked for the off-screen arrow, every "Enemy" a killable enemy in the open (the win
// counts them all), and after a second of physics every enemy still where it stood; and the
// normal list fills whole worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameTypes.h"
#include "game/core/Settings.h"
#include "game/core/levels/Level.h"
#include "game/core/levels/LevelSetTemplate.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/OffscreenIndicatorTarget.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/LimitController.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "tests/game/player/CombatFixture.h"

namespace combat_test {
namespace {

using Korvel::LevelManagement::LevelSetTemplate;

const char* const kLevelLists[] = {"assets/levels/Levels", "assets/levels/ChallengeLevels"};
constexpr float kStandGap = 0.5f;         // how far above a top a thing may be placed and still stand on it
constexpr float kSpawnClearance = 0.05f;  // the player's box starts this far above its feet
constexpr float kSettleDrift = 0.25f;     // how far an enemy may sink or rise while it settles
constexpr float kSpawnSawGap = 1.0f;      // room between the player's body at the spawn and a saw
// What the game's camera shows around the spawn at the start (60 degrees high at 20 units on
// a portrait screen), less a margin for the body to be seen.
constexpr float kFirstViewHalfWidth = 5.5f, kFirstViewBelow = 4.0f, kFirstViewAbove = 12.0f;

bool SpansX(const Bounds& b, float x) { return b.min().x <= x && x <= b.max().x; }
bool StandsOn(const Bounds& b, const Vec3& p) {
    float gap = p.y - b.max().y;
    return SpansX(b, p.x) && gap >= -1e-3f && gap <= kStandGap;
}
bool OverlapsXY(const Bounds& a, const Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}
// The distance from `p` to the rectangle [lo, hi] in the plane of play.
float DistanceXY(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    return std::sqrt(dx * dx + dy * dy);
}
std::string Where(const Vec3& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class LevelSetDataTest : public CombatTest {
protected:
    void SetUp() override {
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
        game->status = GameManager::Status::MainMenu;  // enemies stand still, nobody shoots
        MakePool();
        std::unique_ptr<SceneObject> player = Templates::Load("templates/Player").Build();
        ASSERT_TRUE(player);
        auto* capsule = player->Get<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        playerRadius = capsule->radius();
        playerHeight = capsule->height();
    }

    // The level's own colliders: every enabled one, the solid ones that are not an enemy's, and
    // the ones inside the bounds (all but the limits').
    struct Parts {
        std::vector<Collider*> every, solids, all;
        std::vector<LimitController*> limits;
        std::vector<EnemyController*> enemies;
    };
    static Parts PartsOf(SceneObject* root) {
        Parts p;
        p.limits = root->GetAllInChildren<LimitController>();
        p.enemies = root->GetAllInChildren<EnemyController>();
        for (Collider* c : root->GetAllInChildren<Collider>()) {
            if (!c->enabled()) continue;
            p.every.push_back(c);
            if (c->Get<LimitController>()) continue;
            p.all.push_back(c);
            if (!c->isTrigger() && !c->GetInParent<EnemyController>()) p.solids.push_back(c);
        }
        return p;
    }
    static bool StandsOnSomething(const Parts& parts, const Vec3& at) {
        return std::any_of(parts.solids.begin(), parts.solids.end(),
                           [&](Collider* c) { return StandsOn(c->bounds(), at); });
    }

    void CheckLevel(SceneObject* root) {
        Parts parts = PartsOf(root);

        Level* level = root->Get<Level>();
        ASSERT_NE(level, nullptr) << "no Level component on the root";
        ASSERT_TRUE(level->playerSpawnPoint) << "no spawn point";
        Vec3 spawn = level->playerSpawnPoint->transform().position();
        bool standing = std::any_of(parts.solids.begin(), parts.solids.end(), [&](Collider* c) {
            const std::string& layer = LayerMask::LayerToName(c->sceneObject()->layer());
            return (layer == "Ground" || layer == "PlayerPlatform") && StandsOn(c->bounds(), spawn);
        });
        EXPECT_TRUE(standing) << "the spawn " << Where(spawn) << " stands on no ground or player platform";
        Bounds body = Bounds::FromMinMax(spawn + Vec3{-playerRadius, kSpawnClearance, -1},
                                         spawn + Vec3{playerRadius, playerHeight, 1});
        for (Collider* c : parts.every) {
            EXPECT_FALSE(OverlapsXY(c->bounds(), body))
                << c->sceneObject()->name() << " overlaps the player at the spawn " << Where(spawn);
            if (c->isTrigger() && c->sceneObject()->CompareTag("Obstacle"))
                EXPECT_GT(DistanceXY(c->bounds().center, body.min(), body.max()),
                          c->bounds().extents.x + kSpawnSawGap)
                    << c->sceneObject()->name() << " is within reach of the spawn " << Where(spawn);
        }
        // A first shot at a barrel must not be the player's end.
        for (ExplosiveBarrelBehaviour* barrel : root->GetAllInChildren<ExplosiveBarrelBehaviour>())
            EXPECT_GT(DistanceXY(barrel->transform().position(), body.min(), body.max()), barrel->explosionRadius)
                << barrel->sceneObject()->name() << " would blow up the player at the spawn " << Where(spawn);

        ASSERT_GE(parts.limits.size(), 2u) << "a level has a bound on each side";
        float left = parts.limits.front()->transform().position().x, right = left;
        for (LimitController* l : parts.limits) {
            left = std::min(left, l->transform().position().x);
            right = std::max(right, l->transform().position().x);
        }
        EXPECT_LT(left, spawn.x);
        EXPECT_GT(right, spawn.x);
        for (Collider* c : parts.all) {
            // The ground runs on under the bounds; only where it is placed must lie between them.
            Bounds b = c->bounds();
            bool ground = c->sceneObject()->CompareTag("Ground");
            float lo = ground ? b.center.x : b.min().x, hi = ground ? b.center.x : b.max().x;
            EXPECT_TRUE(left < lo && hi < right)
                << c->sceneObject()->name() << " reaches out of the bounds [" << left << ", " << right << "]";
        }

        // The player leaves the ground, and so gets its bullets back at the next landing, only
        // from a player platform or the ground: every floor it can stand on is one of them.
        for (PlatformColliderBehaviour* solid : root->GetAllInChildren<PlatformColliderBehaviour>())
            EXPECT_EQ(LayerMask::LayerToName(solid->sceneObject()->layer()), "PlayerPlatform")
                << (solid->Platform ? solid->Platform->sceneObject() : solid->sceneObject())->name()
                << " is no player platform";
        for (Collider* c : parts.solids) {
            if (c->Get<ExplosiveBarrelBehaviour>()) continue;  // touching one sets it off
            const std::string& layer = LayerMask::LayerToName(c->sceneObject()->layer());
            EXPECT_TRUE(layer == "PlayerPlatform" || layer == "Ground")
                << c->sceneObject()->name() << " is a floor on the " << layer << " layer";
        }

        // The win counts every object tagged "Enemy": each must be an enemy a shot can reach.
        size_t tagged = 0;
        auto countTagged = [&](auto&& self, const SceneObject& o) -> void {
            if (o.CompareTag("Enemy")) ++tagged;
            for (const auto& child : o.children()) self(self, *child);
        };
        countTagged(countTagged, *root);

        EXPECT_FALSE(parts.enemies.empty()) << "a level needs an enemy to win";
        EXPECT_EQ(tagged, parts.enemies.size()) << "objects tagged Enemy that are no enemy";
        for (EnemyController* e : parts.enemies) {
            Vec3 at = e->transform().position();
            EXPECT_TRUE(StandsOnSomething(parts, at)) << e->sceneObject()->name() << " floats at " << Where(at);
            EXPECT_FALSE(e->dead) << e->sceneObject()->name() << " is dead before the level starts";
            Vec3 middle = e->WorldCapsuleCenter();
            for (Collider* c : parts.solids)
                EXPECT_FALSE(c->bounds().Contains(middle))
                    << e->sceneObject()->name() << " is buried in " << c->sceneObject()->name();
            auto markers = e->sceneObject()->GetAllInChildren<OffscreenIndicatorTarget>();
            bool marked = std::any_of(markers.begin(), markers.end(),
                                      [](OffscreenIndicatorTarget* m) { return m->enabled(); });
            bool inFirstView = std::fabs(at.x - spawn.x) <= kFirstViewHalfWidth &&
                               at.y >= spawn.y - kFirstViewBelow && at.y <= spawn.y + kFirstViewAbove;
            EXPECT_TRUE(marked || inFirstView)
                << e->sceneObject()->name() << " at " << Where(at) << " starts out of sight with no off-screen arrow";
            AutoMove* route = e->Get<AutoMove>();
            if (!route) continue;
            Vec3 lo = at, hi = at;
            for (const Vec3& point : route->CheckPointsPositions) {
                Vec3 p = point + route->Offset;
                if (route->IgnoreY) p.y = at.y;
                EXPECT_TRUE(StandsOnSomething(parts, p))
                    << e->sceneObject()->name() << " walks off its floor at " << Where(p);
                EXPECT_TRUE(left < p.x && p.x < right) << e->sceneObject()->name() << " walks out of bounds";
                lo = Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
                hi = Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
            }
            // The body swept along its route: a patrol that touches a saw dies on its own.
            lo = lo + Vec3{-e->_collider->radius(), 0, 0};
            hi = hi + Vec3{e->_collider->radius(), e->_collider->height(), 0};
            for (Collider* c : parts.every)
                if (c->isTrigger() && c->sceneObject()->CompareTag("Obstacle"))
                    EXPECT_GT(DistanceXY(c->bounds().center, lo, hi), c->bounds().extents.x)
                        << e->sceneObject()->name() << " walks into " << c->sceneObject()->name();
        }

        std::vector<std::pair<Ref<EnemyController>, float>> heights;
        for (EnemyController* e : parts.enemies) heights.emplace_back(e, e->transform().position().y);
        Seconds(1);
        for (auto& [e, y] : heights) {
            ASSERT_TRUE(e) << "an enemy was destroyed while it settled";
            EXPECT_NEAR(e->transform().position().y, y, kSettleDrift) << e->sceneObject()->name() << " did not stay";
        }
    }

    float playerRadius = 0, playerHeight = 0;
};

TEST_F(LevelSetDataTest, EveryLevelOfBothListsCanBePlayed) {
    for (const char* list : kLevelLists) {
        auto* set = AssetDatabase::Load<LevelSetTemplate>(list);
        ASSERT_NE(set, nullptr) << list;
        EXPECT_FALSE(set->levelTemplates.empty()) << list;
        for (const TemplateRef& ref : set->levelTemplates) {
            SCOPED_TRACE(ref.path());
            DataErrorCollector errors;
            SceneObject* root = ref.Instantiate(nullptr, {}, Quat::Identity());
            ASSERT_NE(root, nullptr);
            Frame();
            for (const DataError& e : errors.errors()) ADD_FAILURE() << e.ToString();
            CheckLevel(root);
            Destroy(root);
            Frame();
        }
    }
}

// The list repeats once played through: only whole worlds keep each layout in the world (and
// the theme and time of day) it was made for on the second time round.
TEST_F(LevelSetDataTest, TheNormalLevelsFillWholeWorlds) {
    auto* tuning = AssetDatabase::Load<Settings>("assets/tuning/Settings");
    auto* set = AssetDatabase::Load<LevelSetTemplate>(kLevelLists[0]);
    ASSERT_TRUE(tuning && set);
    ASSERT_GT(tuning->WorldUnlockLevelCardinality, 0);
    EXPECT_EQ(set->levelTemplates.size() % size_t(tuning->WorldUnlockLevelCardinality), 0u)
        << set->levelTemplates.size() << " levels in worlds of " << tuning->WorldUnlockLevelCardinality;
}

}  // namespace
}  // namespace combat_test
