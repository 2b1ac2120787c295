/*
 * Tests the parts that steer the game camera: the rig that fits its confines to the level, shakes
 * and zooms, the field of view that adapts to the screen, and the follower. The fixture builds a
 * game manager, a main camera and an inactive rig, and activates the rig once its components and
 * settings are in place. Tests then raise the level signal or call the rig's handlers directly and
 * run frames at 60 to the second, because re-enabling, shake and zoom take time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/level_objects/LimitController.h"
#include "game/player/camera/CameraAutoFOV.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/Follower.h"

namespace {

using namespace engine;

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->settings = &settings;
        SceneObject* main = engine.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        SceneObject* rig = engine.CreateObject("GameCamera");
        // The behaviour works with the other components of the rig and with the references set
        // below, so all of them have to be there before it comes alive.
        rig->SetActive(false);
        rig->AddComponent<VirtualCamera>();
        framing = rig->AddComponent<CameraFraming>();
        noise = rig->AddComponent<CameraNoise>();
        noise->amplitudeGain = 0;
        confiner = rig->AddComponent<Confiner2D>();
        behaviour = rig->AddComponent<CameraBehaviour>();
        behaviour->settings = &settings;
        behaviour->cameraConfinesCollider = engine.CreateObject("Confines")->AddComponent<PolygonShape2D>();
        rig->SetActive(true);
    }
    // Adds a side boundary at the given x. The tag that marks it as a limit is set by the
    // component itself.
    void Limit(float x) {
        engine.CreateObject("Limit")->AddComponent<LimitController>()->transform().SetPosition({x, 0, 0});
    }

    Settings settings;  // outlives the engine, whose teardown still calls into the components
    Engine engine;
    GameManager* game = nullptr;
    Camera* camera = nullptr;
    CameraFraming* framing = nullptr;
    CameraNoise* noise = nullptr;
    Confiner2D* confiner = nullptr;
    CameraBehaviour* behaviour = nullptr;
};

TEST_F(CameraRigTest, TheConfinerFitsTheLevelBoundsAfterALevelLoads) {
    Limit(-20);
    Limit(20);
    // Lies between the two outer limits and must not narrow the bounds: the outermost ones count,
    // in whatever order they were created.
    Limit(3);
    SceneObject* ground = engine.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({50, 2, 4});  // bottom at y = -1
    Korvel::LevelManagement::LevelLoadManager::OnLevelLoaded.Raise();
    // The virtual camera is switched off right after the load and returns a few frames later, so
    // the bounds can be checked only after the wait below.
    engine.RunFrame();
    EXPECT_FALSE(behaviour->_virtualCamera->enabled()) << "off while the level settles";
    engine.RunFrames(3);
    EXPECT_TRUE(behaviour->_virtualCamera->enabled());
    const std::vector<Vec2>& path = behaviour->cameraConfinesCollider->GetPath(0);
    ASSERT_EQ(path.size(), 4u);
    // The path runs clockwise from the top left. Its sides lie 2.5 inside the limits, 20 - 2.5 =
    // 17.5, and its lower edge lies 2.5 above the bottom of the ground, -1 + 2.5 = 1.5.
    const Vec2 expected[] = {{-17.5f, 30}, {17.5f, 30}, {17.5f, 1.5f}, {-17.5f, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(path[size_t(i)].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(path[size_t(i)].y, expected[i].y, 1e-4f);
    }
    EXPECT_EQ(confiner->boundingShape2D.Get(), behaviour->cameraConfinesCollider.Get());
}

TEST_F(CameraRigTest, ShakesOnlyWhenEnabledAndOverlappingShakesEndTogether) {
    behaviour->Shake();
    EXPECT_EQ(noise->amplitudeGain, 0) << "camera shake is off in the settings";
    settings.CameraShake = true;
    behaviour->Shake();
    EXPECT_EQ(noise->amplitudeGain, 1);
    engine.RunFrames(12);  // 0.2 s
    behaviour->Shake();
    // 17 frames after the first shake, about 0.283 s, it still runs. The second shake neither
    // restarts nor prolongs it, or it would last until 0.2 + 0.3 = 0.5 s.
    engine.RunFrames(5);
    EXPECT_EQ(noise->amplitudeGain, 1);
    engine.RunFrames(2);  // 0.317 s after the first shot
    EXPECT_EQ(noise->amplitudeGain, 0) << "0.3 s in all, not 0.5";
    EXPECT_EQ(noise->frequencyGain, 0);
}

// Without a challenge flag the normal distance applies, so a null challengeMode is a valid state.
TEST_F(CameraRigTest, DistancesForTheLevelKindAndTheEndingZoom) {
    behaviour->GameStartRequestedHandler();
    EXPECT_FLOAT_EQ(framing->cameraDistance, settings.CameraDistanceNormalMode);
    SharedBool challenge;
    challenge.SetValue(true);
    behaviour->challengeMode = &challenge;
    behaviour->GameStartRequestedHandler();
    EXPECT_FLOAT_EQ(framing->cameraDistance, settings.CameraDistanceChallengeMode);
    behaviour->TriggerEndingZoom();
    EXPECT_FALSE(confiner->enabled());
    // The zoom moves gradually and has reached its end values within this second. The reset
    // further down works at once, without a frame in between.
    engine.RunFrames(60);
    EXPECT_NEAR(framing->cameraDistance, 10, 1e-3f);
    EXPECT_NEAR(framing->softZoneWidth, 0.01f, 1e-4f);
    behaviour->TriggerZoomReset();
    EXPECT_FLOAT_EQ(framing->cameraDistance, settings.CameraDistanceChallengeMode);
    EXPECT_TRUE(confiner->enabled());
}

TEST(CameraAutoFOVTest, KeepsTheReferenceHorizontalViewOnEveryScreenShape) {
    Engine engine;
    CameraAutoFOV fov;
    // 9:16 is the reference shape, with 60 degrees vertically and about 36 horizontally. Holding
    // the horizontal angle means tan(v / 2) = tan(30) * 0.5625 / aspect, which gives about 46.8
    // degrees for 0.75 and about 27.4 for 4:3.
    EXPECT_NEAR(fov.VerticalFovFor(0.5625f), 60, 1e-3f);
    float wide = fov.VerticalFovFor(0.75f);  // 3:4 portrait is wider than 9:16
    EXPECT_LT(wide, 60);
    float squat = fov.VerticalFovFor(4.0f / 3.0f);
    EXPECT_LT(squat, wide);
    auto horizontal = [](float vDeg, float aspect) {
        return 2 * std::atan(std::tan(vDeg * kDeg2Rad / 2) * aspect) * kRad2Deg;
    };
    EXPECT_NEAR(horizontal(wide, 0.75f), horizontal(60, 0.5625f), 1e-3f);
    EXPECT_NEAR(horizontal(squat, 4.0f / 3.0f), horizontal(60, 0.5625f), 1e-3f);

    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    auto* cam = o->AddComponent<Camera>();
    // No frame runs before the checks, so the component applies its angle as it is added. The
    // aspect and the virtual camera therefore have to be in place by then.
    cam->SetAspectOverride(0.75f);
    auto* vcam = engine.CreateObject("GameCamera")->AddComponent<VirtualCamera>();
    o->AddComponent<CameraAutoFOV>();
    EXPECT_NEAR(cam->fieldOfView, wide, 1e-3f);
    EXPECT_NEAR(vcam->lens.fieldOfView, wide, 1e-3f) << "the virtual camera hands the same lens on";
}

TEST(FollowerTest, FollowsItsTargetWithOrWithoutTheMeasuredOffset) {
    Engine engine;
    SceneObject* target = engine.CreateObject("Target");
    target->transform().SetPosition({1, 2, 0});
    auto* plain = engine.CreateObject("A")->AddComponent<Follower>();
    plain->target = target;
    SceneObject* b = engine.CreateObject("B");
    b->transform().SetPosition({0, 2, 0});
    auto* offset = b->AddComponent<Follower>();
    offset->target = target;
    offset->KeepOffset = true;
    // This frame passes while the target is still at x = 1, so the offset is taken as 1 - 0 = 1.
    // After the move to 5 the follower with the offset stands at 6, the plain one at 5.
    engine.RunFrame();
    target->transform().SetPosition({5, 2, 0});
    engine.RunFrame();
    EXPECT_EQ(plain->transform().position(), Vec3(5, 2, 0));
    EXPECT_EQ(b->transform().position(), Vec3(6, 2, 0)) << "target + (target - start)";
}

}  // namespace
