// The shipped levels played through the pointer path with the player template and the
// tuning's recoil: the two tutorial levels the way their tutorials teach them, and every level
// of both lists by a bot. The bot shoots what it sees in a straight line (a barrel when an
// enemy stands in its blast); else it predicts jumps (one shot, or a second at the top) and
// takes the one that shows it a target longest on the way, shooting in the air, or the one
// that lands highest. The player cannot die here: this shows each level can be cleared by
// straight shots from places jumps reach, not that it is easy under fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "game/GameTypes.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelSetTemplate.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/level_objects/SawController.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace combat_test {
namespace {

using Korvel::LevelManagement::LevelSetTemplate;

constexpr float kGravity = 9.81f;
constexpr float kSimStep = 1.0f / 120.0f;
constexpr float kSimSeconds = 4.0f;
constexpr float kBodyRadius = 0.4f, kBodyHeight = 2.0f;
constexpr float kPivotHeight = 1.5f;      // the arm pivot above the feet, as on the player template
constexpr float kBlastReach = 4.4f;       // a barrel's radius plus a capsule's
constexpr float kShotClearance = 0.35f;   // a projectile's radius and the muzzle's offset from the pivot
constexpr float kMinShotDistance = 1.5f;  // nearer, the shot leaves the muzzle past the target
constexpr int kMissesBeforeMoving = 2;    // shots in a row without a kill before the bot moves on
constexpr float kSightDelay = 0.15f;      // the bot needs a moment between two shots
constexpr float kMinSight = 0.1f;         // seconds a target must stay in sight during a jump
constexpr float kContactSlack = 0.1f;     // a body resting against a wall touches it
constexpr float kSlideSeconds = 0.35f;    // a landing slides on about this long at its speed
constexpr uint64_t kSeeds[] = {1, 2, 3};
constexpr float kCameraDistance = 20.0f;  // the tuning's camera distances
constexpr float kChallengeCameraDistance = 30.0f;
constexpr float kCameraLift = 2.0f;  // the test camera sits this far above the player
constexpr int kAngles = 72;          // aims tried when planning a jump (every 5 degrees)
constexpr int kMaxActions = 60;      // shots and jumps before the bot gives up
constexpr int kSettleFrames = 360;

struct Box2 {
    float x0, x1, y0, y1;
    bool Overlaps(const Box2& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Box2 BoxOf(const Collider& c) {
    Bounds b = c.bounds();
    return {b.min().x, b.max().x, b.min().y, b.max().y};
}

// Does the segment p-q cross the box? (slab test in the plane of play)
bool Crosses(Vec2 p, Vec2 q, const Box2& b) {
    float t0 = 0, t1 = 1;
    Vec2 d = q - p;
    const float pp[4] = {-d.x, d.x, -d.y, d.y};
    const float qq[4] = {p.x - b.x0, b.x1 - p.x, p.y - b.y0, b.y1 - p.y};
    for (int i = 0; i < 4; ++i) {
        if (pp[i] == 0) {
            if (qq[i] < 0) return false;
            continue;
        }
        float t = qq[i] / pp[i];
        if (pp[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

class LevelSetPlayTest : public CombatTest {
protected:
    void SetUp() override {
        RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(InitData(KB_SOURCE_DATA_DIR));
        settings.RecoilBaseVelocity = 9;
        settings.EnemyPostMortemSlowMotionDuration = 0.01f;
        settings.PlayerPostMortemSlowMotionDuration = 0.01f;
        MakeTemplatePool(12);
        engine.CreateObject("UI")->AddComponent<KUI::KUITemplateManager>();
        score = ScoreManager::Instance();
    }

    // Builds the level and the player template on its spawn point.
    bool Load(const TemplateRef& level) {
        DataErrorCollector errors;
        root = level.Instantiate(nullptr, {}, Quat::Identity());
        if (!root) return false;
        SceneObject* spawn = root->FindDeep("PlayerSpawn");
        std::unique_ptr<SceneObject> built = Templates::Load("templates/Player").Build();
        if (!spawn || !built) return false;
        built->transform().SetPosition(spawn->transform().position());
        player = built->Get<PlayerController>();
        player->settings = &settings;
        player->challengeMode = &challenge;
        playerObject = engine.Adopt(std::move(built), nullptr);
        enemies = int(root->GetAllInChildren<EnemyController>().size());
        score->SetTarget(enemies);
        score->_current = 0;
        // The last level's win moved the state machine on and shut the input; a new attempt.
        game->status = GameManager::Status::Playing;
        input->SetListening();
        Follow();
        Frames(30);
        for (const DataError& e : errors.errors()) ADD_FAILURE() << e.ToString();
        return errors.empty() && enemies > 0;
    }
    void Unload() {
        Destroy(root);
        Destroy(playerObject);
        Frames(2);
    }
    bool Won() const { return enemies > 0 && score->Current() == enemies; }

    // The test camera keeps the player in sight, so aimed points are on the screen, and stands
    // as far back as the game's camera does (projectiles off the screen are put away).
    void Follow() {
        Vec3 p = player->transform().position();
        float distance = challenge.Value() ? kChallengeCameraDistance : kCameraDistance;
        camera->transform().SetPosition({0, p.y + kCameraLift, -distance});
    }
    void AimAndFire(const Vec3& worldTarget) {
        Follow();
        Press(ScreenOf(worldTarget));
        Drag(ScreenOf(worldTarget));
        Release(ScreenOf(worldTarget));
    }
    void FireTowards(Vec2 dir) {
        Follow();
        Fire(FromPivot(dir.x, dir.y));
    }
    bool Settled() const { return player->_onPlatform && player->Velocity().Length() <= PlayerController::kRestSpeed; }
    void WaitToSettle() {
        for (int i = 0; i < kSettleFrames && !Settled(); ++i) {
            Follow();
            Frame();
        }
    }

    // --- what the bot knows of the level

    std::vector<Box2> Platforms() const {
        std::vector<Box2> out;
        for (Collider* c : root->GetAllInChildren<Collider>())
            if (c->enabled() && !c->isTrigger() && c->Get<PlatformColliderBehaviour>()) {
                Box2 b = BoxOf(*c);
                out.push_back(
                    {b.x0 - kShotClearance, b.x1 + kShotClearance, b.y0 - kShotClearance, b.y1 + kShotClearance});
            }
        return out;
    }
    // Where feet can rest: platforms, the ground, crates.
    std::vector<Box2> Floors() const {
        std::vector<Box2> out;
        for (Collider* c : root->GetAllInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger() || c->GetInParent<EnemyController>()) continue;
            if (c->Get<ExplosiveBarrelBehaviour>() || c->sceneObject()->CompareTag("Limit")) continue;
            out.push_back(BoxOf(*c));
        }
        return out;
    }
    std::vector<Box2> Walls() const {
        std::vector<Box2> out;
        for (Collider* c : root->GetAllInChildren<Collider>())
            if (c->enabled() && c->sceneObject()->CompareTag("Limit")) out.push_back(BoxOf(*c));
        return out;
    }
    std::vector<Box2> Saws() const {
        std::vector<Box2> out;
        for (SawController* s : root->GetAllInChildren<SawController>())
            if (auto* c = s->Get<Collider>()) out.push_back(BoxOf(*c));
        return out;
    }
    std::vector<EnemyController*> LiveEnemies() const {
        std::vector<EnemyController*> out;
        for (EnemyController* e : root->GetAllInChildren<EnemyController>())
            if (!e->dead) out.push_back(e);
        return out;
    }

    // Points worth a straight shot: the enemies' bodies, and barrels with an enemy in reach.
    std::vector<Vec3> Targets() const {
        std::vector<Vec3> out;
        std::vector<EnemyController*> live = LiveEnemies();
        for (ExplosiveBarrelBehaviour* b : root->GetAllInChildren<ExplosiveBarrelBehaviour>()) {
            if (b->explosionTriggered) continue;
            Vec3 at = b->transform().position();
            if (std::any_of(live.begin(), live.end(),
                            [&](EnemyController* e) { return (e->WorldCapsuleCenter() - at).Length() <= kBlastReach; }))
                out.push_back(at);
        }
        for (EnemyController* e : live) {
            Vec3 c = e->WorldCapsuleCenter();
            for (float dy : {0.0f, 0.5f, -0.4f}) out.push_back(c + Vec3{0, dy, 0});
        }
        return out;
    }
    std::optional<Vec3> Visible(Vec2 from, const std::vector<Vec3>& targets, const std::vector<Box2>& blockers) const {
        for (const Vec3& t : targets) {
            Vec2 to = t.xy();
            if ((to - from).Length() < kMinShotDistance) continue;
            if (std::none_of(blockers.begin(), blockers.end(), [&](const Box2& b) { return Crosses(from, to, b); }))
                return t;
        }
        return std::nullopt;
    }

    // A jump aimed along `aim` from the feet at `p`, step by step: where it comes down if it
    // lands cleanly, and when on the way a target is longest in a straight line from the arm.
    struct Flight {
        std::optional<Vec2> land;
        std::optional<float> sightAt;  // seconds after the jump: the middle of the longest sight
        float sightFor = 0;            // seconds of that sight
    };
    // A second shot, `again`, may follow at the top of the jump.
    Flight Fly(Vec2 p, Vec2 aim, std::optional<Vec2> again, float recoil, const std::vector<Vec3>& targets,
               const std::vector<Box2>& blockers) const {
        std::vector<Box2> floors = Floors(), walls = Walls(), saws = Saws();
        // Bodies in the way bounce the player, but not one it already touches where it stands;
        // a saw it stands in (it cannot die here) is no reason to stay.
        Box2 start{p.x - kBodyRadius, p.x + kBodyRadius, p.y + kContactSlack, p.y + kBodyHeight};
        saws.erase(std::remove_if(saws.begin(), saws.end(), [&](const Box2& b) { return b.Overlaps(start); }),
                   saws.end());
        for (EnemyController* e : LiveEnemies())
            if (auto* c = e->Get<Collider>(); c && !BoxOf(*c).Overlaps(start)) walls.push_back(BoxOf(*c));
        Flight flight;
        float run = 0;
        Vec2 v = aim.Normalized() * -recoil;
        for (float t = 0; t < kSimSeconds; t += kSimStep) {
            if (again && v.y <= 0) {
                v = again->Normalized() * -recoil;
                again.reset();
                run = 0;
            }
            v.y -= kGravity * kSimStep;
            if (float s = v.Length(); s > recoil) v = v * (recoil / s);
            Vec2 next = p + v * kSimStep;
            Box2 body{next.x - kBodyRadius, next.x + kBodyRadius, next.y, next.y + kBodyHeight};
            for (const Box2& b : saws)
                if (body.Overlaps(b)) return {};
            Box2 core{body.x0 + kContactSlack, body.x1 - kContactSlack, body.y0 + kContactSlack, body.y1};
            for (const Box2& w : walls)
                if (core.Overlaps(w)) return flight;
            for (const Box2& f : floors) {
                if (!core.Overlaps(f)) continue;
                // Landed, or a bump after which the prediction is no longer good. A landing
                // slides on a while: it must stay on that floor.
                float slideEnd = next.x + v.x * kSlideSeconds;
                if (v.y < 0 && p.y >= f.y1 - kContactSlack && next.x >= f.x0 && next.x <= f.x1 &&
                    slideEnd >= f.x0 + kBodyRadius && slideEnd <= f.x1 - kBodyRadius)
                    flight.land = Vec2{next.x, f.y1};
                return flight;
            }
            p = next;
            bool sees = !again && t >= kSightDelay && Visible(p + Vec2{0, kPivotHeight}, targets, blockers);
            run = sees ? run + kSimStep : 0;
            if (run > flight.sightFor) {
                flight.sightFor = run;
                flight.sightAt = t - run / 2;
            }
        }
        return flight;
    }

    float Recoil() const {
        return player->Recoil(challenge.Value() ? settings.recoilModeChallenge : settings.recoilMode);
    }

    // One move of the bot: a shot from where it stands, a jump and a shot in the air, or a
    // jump up. True when it shot at something; after a few such moves without a kill it
    // jumps up instead.
    bool Act() {
        Vec3 feet = player->transform().position();
        std::vector<Box2> blockers = Platforms();
        std::vector<Vec3> targets = Targets();
        std::optional<Vec3> t =
            misses < kMissesBeforeMoving ? Visible(feet.xy() + Vec2{0, kPivotHeight}, targets, blockers) : std::nullopt;
        if (t) {
            AimAndFire(*t);
            Seconds(0.5f);
            return true;
        }
        struct Option {
            Vec2 aim;
            std::optional<Vec2> again;
            Flight flight;
        };
        std::optional<Option> shot, climb;
        // Single jumps first; a second shot at the top only when no single jump will do.
        std::vector<std::optional<Vec2>> seconds = {std::nullopt};
        if (challenge.Value() || player->currentBullets >= 2)
            for (Vec2 d : {Vec2{0, -1}, Vec2{0.5f, -1}, Vec2{-0.5f, -1}, Vec2{1, -1}, Vec2{-1, -1}})
                seconds.push_back(d);
        for (const std::optional<Vec2>& again : seconds) {
            for (int i = 0; i < kAngles; ++i) {
                float a = float(i) * 2.0f * float(M_PI) / float(kAngles);
                Vec2 aim{std::cos(a), std::sin(a)};
                if (aim.y > -0.2f) continue;  // a jump aims down
                Flight f = Fly(feet.xy(), aim, again, Recoil(), targets, blockers);
                if (f.sightFor >= kMinSight && (!shot || f.sightFor > shot->flight.sightFor))
                    shot = Option{aim, again, f};
                bool moves = f.land &&
                             (std::fabs(f.land->y - feet.y) > 0.1f || std::fabs(f.land->x - feet.x) > kMinShotDistance);
                if (moves && (!climb || f.land->y > climb->flight.land->y + 0.1f)) climb = Option{aim, again, f};
            }
            if (shot) break;
        }
        auto jump = [&](const Option& o) {
            FireTowards(o.aim);
            int frames = 1;
            if (o.again) {
                for (; frames < kSettleFrames && player->Velocity().y > 0; ++frames) {
                    Follow();
                    Frame();
                }
                FireTowards(*o.again);
            }
            return frames;
        };
        if (shot && misses < kMissesBeforeMoving) {
            int elapsed = jump(*shot);
            Frames(std::max(0, int(*shot->flight.sightAt * 60.0f) - elapsed));
            Vec2 arm = player->transform().position().xy() + Vec2{0, kPivotHeight};
            std::optional<Vec3> target = Visible(arm, Targets(), blockers);
            if (target) AimAndFire(*target);
            Seconds(0.3f);
            return true;
        }
        // No target on the way: the jump that lands highest, else a hop to one side or the
        // other, in turns.
        if (climb)
            jump(*climb);
        else
            FireTowards({(actions % 2) ? 1.0f : -1.0f, -1.0f});
        Seconds(0.2f);
        return false;
    }

    bool Play() {
        misses = 0;
        for (int i = 0; i < kMaxActions && !Won(); ++i) {
            WaitToSettle();
            int before = score->Current();
            bool shot = Act();
            misses = score->Current() > before ? 0 : shot ? misses + 1 : 0;
            actions = i + 1;
        }
        Seconds(1);
        return Won();
    }

    SceneObject* root = nullptr;
    SceneObject* playerObject = nullptr;
    ScoreManager* score = nullptr;
    int enemies = 0;
    int actions = 0;
    int misses = 0;
};

TEST_F(LevelSetPlayTest, TheTutorialLevelsAreWonAsTheirTutorialsTeach) {
    auto* set = AssetDatabase::Load<LevelSetTemplate>("assets/levels/Levels");
    ASSERT_TRUE(set && set->levelTemplates.size() >= 2);

    // Level 0: the enemy is in plain sight; one shot from the spawn.
    ASSERT_TRUE(Load(set->levelTemplates[0]));
    ASSERT_EQ(enemies, 1);
    AimAndFire(LiveEnemies().front()->WorldCapsuleCenter());
    Seconds(1.5f);
    EXPECT_TRUE(Won()) << "one shot from the spawn";
    Unload();

    // Level 1: a straight-down shot lifts the player past the tutorial's height, where a shot
    // in the air finds the enemy on its platform.
    ASSERT_TRUE(Load(set->levelTemplates[1]));
    ASSERT_EQ(enemies, 1);
    FireTowards({0, -1});
    for (int i = 0; i < kSettleFrames && player->Velocity().y > 0; ++i) {
        Follow();
        Frame();
    }
    EXPECT_GE(player->transform().position().y, GameManager::kTutorialJumpHeight) << "the jump's top";
    Vec3 enemy = LiveEnemies().front()->WorldCapsuleCenter();
    Vec2 pivot = player->RotatingArmPivot->transform().position().xy();
    std::vector<Box2> platforms = Platforms();
    EXPECT_FALSE(std::any_of(platforms.begin(), platforms.end(), [&](const Box2& b) {
        return Crosses(pivot, enemy.xy(), b);
    })) << "the enemy is in a straight line from the top of the jump";
    AimAndFire(enemy);
    Seconds(1.5f);
    EXPECT_TRUE(Won()) << "the shot in the air";
    Unload();
}

TEST_F(LevelSetPlayTest, TheBotClearsEveryLevelOfBothLists) {
    for (auto [list, challengeLevels] :
         {std::pair{"assets/levels/Levels", false}, std::pair{"assets/levels/ChallengeLevels", true}}) {
        auto* set = AssetDatabase::Load<LevelSetTemplate>(list);
        ASSERT_NE(set, nullptr) << list;
        challenge.SetValue(challengeLevels);
        for (const TemplateRef& ref : set->levelTemplates) {
            SCOPED_TRACE(ref.path());
            // The enemies' first aims and the shards' flights are random: a few runs of
            // known seeds, the level counts as cleared when one of them clears it.
            bool cleared = false;
            std::string runs;
            for (uint64_t seed : kSeeds) {
                Random::Seed(seed);
                ASSERT_TRUE(Load(ref));
                cleared = Play();
                runs += " " + std::to_string(score->Current()) + "/" + std::to_string(enemies);
                Unload();
                if (cleared) break;
            }
            EXPECT_TRUE(cleared) << "enemies shot in each run:" << runs;
        }
    }
    challenge.SetValue(false);
}

}  // namespace
}  // namespace combat_test
