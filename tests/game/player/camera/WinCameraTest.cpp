// The win camera on shipped levels: the hero stood on one of the level's platforms, every enemy
// killed as a shot kills it, the won level run through its end states, and once the final zoom
// has settled nothing drawn opaque may stand between the camera and the hero's head, chest or
// hips. The sight lines are cast point by point against the drawn boxes of every mesh in the
// scene. The next level's start must give the scenery its own look back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

constexpr int kSightSamples = 200;
constexpr float kSightSpread = 0.6f;  // head and hips from the capsule's centre
constexpr float kStill = 0.05f;       // m/s

// The opaque meshes (not the hero's own) that a straight line from `eye` to `target` passes.
std::vector<std::string> Blockers(const engine::Vec3& eye, const engine::Vec3& target, const engine::SceneObject& hero) {
    std::vector<std::string> names;
    for (engine::MeshRenderer* r : engine::FindAll<engine::MeshRenderer>()) {
        const engine::Material* m = r->drawnMaterial();
        if (m && m->shaderInfo().pass != engine::RenderPass::Opaque) continue;
        if (r->transform().IsChildOf(&hero.transform())) continue;
        engine::Bounds box = r->bounds();
        if (box.Contains(eye)) continue;
        for (int i = 1; i < kSightSamples; ++i) {
            if (!box.Contains(eye + (target - eye) * (float(i) / kSightSamples))) continue;
            names.push_back(r->sceneObject()->name());
            break;
        }
    }
    return names;
}

// level, and which of its platforms (left to right) the hero stands on
class WinCameraTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Tops of the level's platforms, left to right.
std::vector<engine::Vec3> PlatformTops() {
    std::vector<engine::Vec3> tops;
    for (PlatformBehaviour* p : engine::FindAll<PlatformBehaviour>()) {
        engine::BoxCollider* box = p->sceneObject()->GetInChildren<engine::BoxCollider>();
        if (!box) continue;
        engine::Bounds b = box->bounds();
        tops.push_back({b.center.x, b.max().y, p->transform().position().z});
    }
    std::sort(tops.begin(), tops.end(), [](const engine::Vec3& a, const engine::Vec3& b) { return a.x < b.x; });
    return tops;
}

// The materials every mesh is drawn with.
std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::string>> Looks() {
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::string>> looks;
    for (engine::MeshRenderer* r : engine::FindAll<engine::MeshRenderer>())
        looks.emplace_back(engine::Ref<engine::MeshRenderer>(r), r->drawnMaterial() ? r->drawnMaterial()->shader() : "");
    return looks;
}

TEST_P(WinCameraTest, NothingOpaqueStandsBetweenTheCameraAndTheHeroWhenTheZoomEnds) {
    auto [level, platform] = GetParam();
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, level));
    ASSERT_TRUE(kbtest::SkipTutorialVideo(game));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    std::vector<engine::Vec3> tops = PlatformTops();
    if (platform >= int(tops.size())) GTEST_SKIP() << "level " << level << " has " << tops.size() << " platforms";
    PlayerController* hero = PlayerController::Instance.Get();
    ASSERT_NE(hero, nullptr);
    hero->Reposition(tops[size_t(platform)]);
    if (hero->rb) hero->rb->SetVelocity(engine::Vec3::Zero());
    game.Seconds(0.5f);
    // A platform that moves, tips or breaks under the hero is no place to be won on.
    if (!hero->IsGrounded() || hero->CurrentVelocity().Length() > kStill)
        GTEST_SKIP() << "the hero does not come to rest on platform " << platform;
    auto before = Looks();
    for (EnemyController* e : engine::FindAll<EnemyController>()) {
        e->RequestDeath(e->WorldCapsuleCenter());
        game.Frames(1);
    }
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    // The end screens between the win and the zoom are left as a player leaves them.
    ASSERT_TRUE(game.FramesUntil(
        [] {
            GameManager* gm = GameManager::Instance();
            if (gm->status == Status::GunShop || gm->status == Status::GetPrize) gm->CanFinalize(true);
            return gm->status == Status::Celebrating;
        },
        60 * 20))
        << "status " << int(GameManager::Instance()->status);
    game.Seconds(1.5f);  // the zoom and the camera's damping settle

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Vec3 eye = camera->transform().position();
    engine::Vec3 centre = player->WorldCapsuleCenter();
    for (float dy : {kSightSpread, 0.0f, -kSightSpread}) {
        std::vector<std::string> blockers = Blockers(eye, centre + engine::Vec3{0, dy, 0}, *player->sceneObject());
        EXPECT_TRUE(blockers.empty()) << "level " << level << ": " << blockers.front() << " hides the hero ("
                                      << blockers.size() << " in all) at height " << dy;
    }
    // The next level's start puts the scenery back as it was.
    CameraBehaviour::Instance()->TriggerZoomReset();
    EXPECT_EQ(CameraBehaviour::Instance()->occluders().fadedCount(), 0u);
    for (const auto& [renderer, shader] : before)
        if (renderer && renderer->drawnMaterial())
            EXPECT_EQ(renderer->drawnMaterial()->shader(), shader) << renderer->sceneObject()->name() << " keeps its fade";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WinCameraTest, ::testing::Combine(::testing::Range(2, 30), ::testing::Range(0, 3)));

}  // namespace
