// The win camera on shipped levels: every enemy killed as a shot kills it, the won level run
// through its end states, and once the final zoom has settled nothing drawn opaque may stand
// between the camera and the hero's head, chest or hips. The sight lines are cast point by point
// against the drawn boxes of every mesh in the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;

constexpr int kSightSamples = 200;
constexpr float kSightSpread = 0.6f;  // head and hips from the capsule's centre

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

class WinCameraTest : public ::testing::TestWithParam<int> {};

TEST_P(WinCameraTest, NothingOpaqueStandsBetweenTheCameraAndTheHeroWhenTheZoomEnds) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, GetParam()));
    ASSERT_TRUE(kbtest::TapToPlay(game));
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
        EXPECT_TRUE(blockers.empty()) << "level " << GetParam() << ": " << blockers.front() << " hides the hero ("
                                      << blockers.size() << " in all) at height " << dy;
    }
    // The next level's start puts the scenery back as it was.
    size_t faded = CameraBehaviour::Instance()->occluders().fadedCount();
    CameraBehaviour::Instance()->TriggerZoomReset();
    EXPECT_EQ(CameraBehaviour::Instance()->occluders().fadedCount(), 0u);
    if (faded > 0) {
        bool hidden = false;
        for (float dy : {kSightSpread, 0.0f, -kSightSpread})
            hidden |= !Blockers(eye, centre + engine::Vec3{0, dy, 0}, *player->sceneObject()).empty();
        EXPECT_TRUE(hidden) << "what was faded is not drawn again";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WinCameraTest, ::testing::Range(2, 30));

}  // namespace
