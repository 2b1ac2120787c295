// A level's end as a player sees it, on level 11 of the real game (a saw, a barrel, four
// enemies): the spinning toothed saw at the start, the barrel's blast and the shots killing
// the enemies, their bodies at rest where they fell, and the win camera's last frame with the
// hero stood where a body used to hide him. The pictures go to $KB_SCREENSHOT_DIR when set
// (docs/screenshots), else a temp dir.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/flow/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/SawController.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/guns/ProjectileController.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::ShotPath;
using Status = GameManager::Status;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kLevel = 11;

engine::Image Capture(const std::string& name) {
    engine::Image shot;
    EXPECT_TRUE(engine::Screenshot::Capture(shot));
    EXPECT_TRUE(engine::SavePng(ShotPath(name), shot));
    return shot;
}

TEST(LevelEndScreenshot, SawBlastShotsRestingBodiesAndTheWinCamera) {
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, kWidth, kHeight);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << "no display";
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(kbtest::StartGameAt(game, kLevel));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    game.Seconds(0.3f);

    // The saw turns between two frames.
    SawController* saw = engine::FindFirst<SawController>();
    ASSERT_NE(saw, nullptr);
    ASSERT_TRUE(saw->blade);
    engine::Quat before = saw->blade->transform().rotation();
    engine::Image sawA = Capture("saw_spinning_540x960.png");
    game.Frames(3);
    engine::Quat after = saw->blade->transform().rotation();
    float same = std::abs(before.x * after.x + before.y * after.y + before.z * after.z + before.w * after.w);
    EXPECT_LT(same, 0.999f) << "the saw stands still";

    // The blast first (the hero out of its reach), then a shot at every enemy it left.
    PlayerController* hero = PlayerController::Instance.Get();
    ASSERT_NE(hero, nullptr);
    hero->canDie = false;
    GameManager::Instance()->settings->DeathEnemiesDisappearTime = 30;  // the bodies stay to be seen
    if (auto* barrel = engine::FindFirst<ExplosiveBarrelBehaviour>()) {
        game.Frames(4);  // armed
        barrel->Explode();
        game.Seconds(0.5f);  // thrown by it
        Capture("death_blast_540x960.png");
    }
    // The hero on the second platform from the left, where a body used to end up in front of him.
    std::vector<engine::Vec3> tops;
    for (PlatformBehaviour* p : engine::FindAll<PlatformBehaviour>())
        if (engine::BoxCollider* box = p->sceneObject()->GetInChildren<engine::BoxCollider>())
            tops.push_back({box->bounds().center.x, box->bounds().max().y, p->transform().position().z});
    std::sort(tops.begin(), tops.end(), [](const engine::Vec3& a, const engine::Vec3& b) { return a.x < b.x; });
    ASSERT_GE(tops.size(), 2u);
    hero->Reposition(tops[1]);
    if (hero->rb) hero->rb->SetVelocity(engine::Vec3::Zero());
    game.Seconds(0.5f);
    std::vector<EnemyController*> alive;
    for (EnemyController* e : engine::FindAll<EnemyController>())
        if (!e->dead) alive.push_back(e);
    ASSERT_GE(alive.size(), 2u);
    engine::Image resting;
    for (EnemyController* e : alive) {
        if (e == alive.back()) {
            // The bodies at rest while one enemy still stands (the last kill ends the level).
            game.Seconds(1.5f);
            resting = Capture("deaths_resting_540x960.png");
        }
        engine::SceneObject* o = PoolManager::Instance()->instantiate("Projectile");
        ASSERT_NE(o, nullptr);
        auto* shot = o->Get<ProjectileController>();
        engine::Vec3 at = e->WorldCapsuleCenter();
        engine::Vec3 from = hero->WorldCapsuleCenter();
        shot->Init(at - (at - from).Normalized() * 0.3f, (at - from).Normalized(), 20);
        e->OnProjectileHit(*shot);
        game.Frames(2);
    }
    EXPECT_GT(kbtest::DifferingPixels(sawA, resting), 200) << "nothing fell";

    ASSERT_TRUE(game.FramesUntil(
        [] {
            GameManager* gm = GameManager::Instance();
            if (gm->status == Status::GunShop || gm->status == Status::GetPrize) gm->CanFinalize(true);
            return gm->status == Status::Celebrating;
        },
        60 * 20))
        << "status " << int(GameManager::Instance()->status) << ", hero grounded " << hero->IsGrounded();
    game.Seconds(1.5f);
    // The zoom's last frame without the screens over it.
    for (engine::Canvas* canvas : engine::FindAll<engine::Canvas>()) canvas->sceneObject()->SetActive(false);
    game.Frames(1);
    Capture("win_camera_540x960.png");
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
