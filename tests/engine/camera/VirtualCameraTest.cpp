/*
 * Drives a whole Engine frame by frame and checks where the main camera ends up. The fixture
 * supplies a tagged main camera and a player. Tests add virtual cameras with framing, noise or a
 * confiner, call RunFrame so the winning camera's pose reaches the main camera, then read its
 * position or project the player to pixels. Changes to priorities, targets and settings are
 * therefore checked only after a further frame. Expected pixels assume a 1080 by 1920 screen,
 * except in the test that sets its own sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// The test framework builds a fresh fixture per test, so virtual cameras and their live state do
// not carry over. The screen size does, because it is held outside the engine.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        main = o->AddComponent<Camera>();
        player = engine.CreateObject("Player");
    }
    // The screen shape test leaves 1024 by 768 behind. Without this reset a later test would find
    // the screen centre at x 512 instead of the 540 it expects.
    void TearDown() override { Input::SetScreenSize({1080, 1920}); }

    // The position is the starting pose and stays the output when no framing is added, which is
    // why the priority tests can compare exact coordinates.
    VirtualCamera* Virtual(const char* name, int priority, const Vec3& position) {
        SceneObject* o = engine.CreateObject(name);
        o->transform().SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    // A virtual camera that follows the player with no damping and no zones.
    CameraFraming* Following(VirtualCamera* v, float distance) {
        v->follow = player;
        auto* f = v->sceneObject()->AddComponent<CameraFraming>();
        f->cameraDistance = distance;
        f->damping = {0, 0, 0};
        f->softZoneWidth = f->softZoneHeight = 0;
        return f;
    }
    // Exact comparisons against this value are meant: an unblended, undamped pose is expected to
    // arrive without rounding drift.
    Vec3 MainPosition() const { return main->transform().position(); }
    // Gives pixels in x and y, counted from the bottom left, and the distance in front of the
    // camera in z.
    Vec3 PlayerOnScreen() const { return main->WorldToScreenPoint(player->transform().position()); }
    // World width of a fraction of the screen at a depth, for the main camera's lens.
    float WorldWidth(float fraction, float depth) const {
        // Treats fieldOfView as the vertical angle: twice depth times the tangent of half of it is
        // the view height, and the aspect turns that into width. At 60 degrees, depth 10 and 1080
        // by 1920 the view is about 11.55 high and 6.50 wide, so a fraction of 0.08 is about 0.52
        // units.
        return fraction * 2 * depth * std::tan(main->fieldOfView * kDeg2Rad / 2) * main->aspect();
    }

    // Owns the scene objects and components; the two pointers below only borrow from it and are
    // set in SetUp.
    Engine engine;
    Camera* main = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesTheMainCameraAndHandsOverWhenSwitchedOff) {
    VirtualCamera* game = Virtual("Game", 10, {0, 0, -10});
    VirtualCamera* near = Virtual("Near", 20, {5, 0, -10});
    near->lens.fieldOfView = 40;
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), Vec3(5, 0, -10));
    EXPECT_EQ(main->fieldOfView, 40) << "the lens goes with the pose";
    EXPECT_TRUE(near->isLive());

    // Near stays off from here on, so the rest of the test is decided between Game and Final, both
    // at priority 10.
    near->SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), Vec3(0, 0, -10)) << "a cut by default";
    EXPECT_EQ(main->fieldOfView, 60);
    EXPECT_TRUE(game->isLive());

    // Equal priorities: the camera activated last wins (the game's switch to its final camera).
    VirtualCamera* final = Virtual("Final", 10, {-3, 1, -8});
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), Vec3(-3, 1, -8));
    final->sceneObject()->SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), Vec3(0, 0, -10));
    // Final is activated after Game has left, so it must win again without an equal rival being
    // present.
    game->sceneObject()->SetActive(false);
    final->sceneObject()->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), Vec3(-3, 1, -8));

    final->sceneObject()->SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(MainPosition(), Vec3(-3, 1, -8)) << "with no live camera the main camera holds";
    EXPECT_EQ(engine.FindSystem<CameraBrain>()->liveCamera(), nullptr);
}

TEST_F(VirtualCameraTest, BlendInTimeEasesFromTheOldViewToTheNewOne) {
    Virtual("A", 10, {0, 0, -10});
    VirtualCamera* b = Virtual("B", 5, {10, 0, -10});
    b->blendInTime = 0.5f;
    // A has to be live for a frame before B takes over, otherwise there would be no old view to
    // blend from.
    engine.RunFrame();
    b->priority = 20;
    engine.RunFrames(15);  // 0.25 s of the 60 frames per second virtual clock
    EXPECT_TRUE(engine.FindSystem<CameraBrain>()->isBlending());
    EXPECT_NEAR(MainPosition().x, 5, 0.2f) << "half way in time is half way with an ease in and out";
    // Completes 30 frames, which is the full 0.5 s, so the pose must be exactly B's and no
    // remainder of A may be left.
    engine.RunFrames(15);
    EXPECT_EQ(MainPosition(), Vec3(10, 0, -10));
    EXPECT_FALSE(engine.FindSystem<CameraBrain>()->isBlending());
}

// With no damping and no zones the camera must correct fully within the frame in which the player
// moves or the distance changes. Screen x 0.3 means pixel 324 on the 1080 wide screen and 307.2 on
// the 1024 wide one.
TEST_F(VirtualCameraTest, FramingHoldsTheTargetAtItsScreenXAndDistanceOnEveryScreenShape) {
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1024, 768}}) {
        Input::SetScreenSize(screen);
        VirtualCamera* v = Virtual("Game", 10, {0, 0, -10});
        CameraFraming* framing = Following(v, 12);
        framing->screenX = 0.3f;
        for (int i = 0; i < 40; ++i) {
            player->transform().SetPosition({0.37f * i, 3 * std::sin(0.2f * i), 0});
            if (i == 20) framing->cameraDistance = 20;  // a zoom
            engine.RunFrame();
            Vec3 s = PlayerOnScreen();
            ASSERT_NEAR(s.x, 0.3f * screen.x, 0.5f) << "frame " << i;
            ASSERT_NEAR(s.y, 0.5f * screen.y, 0.5f) << "frame " << i;
            ASSERT_NEAR(s.z, i < 20 ? 12 : 20, 1e-3f) << "frame " << i;
        }
        Destroy(v->sceneObject());
        // Lets the destruction take effect before the next pass adds another camera of the same
        // priority.
        engine.RunFrame();
    }
}

TEST_F(VirtualCameraTest, TargetMovesFreelyInTheDeadZoneAndNeverLeavesTheSoftZone) {
    VirtualCamera* v = Virtual("Game", 10, {0, 0, -10});
    CameraFraming* framing = Following(v, 10);
    framing->deadZoneWidth = 0.2f;
    engine.RunFrame();
    const Vec3 rest = MainPosition();

    // The dead zone is centred, so a width of 0.2 spans 0.4 to 0.6 of the screen. A shift of 0.08
    // puts the player at 0.58, still inside.
    player->transform().SetPosition({WorldWidth(0.08f, 10), 0, 0});
    engine.RunFrames(10);
    EXPECT_EQ(MainPosition(), rest) << "inside the dead zone the camera does not move";
    EXPECT_NEAR(PlayerOnScreen().x, 0.58f * 1080, 0.5f);

    // Measured from the origin, where the camera still rests, this would be 0.8 of the screen. The
    // camera moves just enough to bring it back to 0.6, pixel 648.
    player->transform().SetPosition({WorldWidth(0.3f, 10), 0, 0});
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 0.6f * 1080, 0.5f) << "undamped, the camera keeps it at the dead zone's edge";

    // Damped and without dead zone: a jump is held at the soft zone's edge, then eased back.
    framing->deadZoneWidth = 0;
    framing->softZoneWidth = 0.4f;
    framing->damping = {0.5f, 0.5f, 0};
    // One second is twice the damping time, enough to settle in the centre before the jump.
    engine.RunFrames(60);
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.5f);
    // The jump would land at 0.95 of the screen. A soft zone of 0.4 reaches from 0.3 to 0.7, so
    // the camera is pulled along at once until the player is at pixel 756, whatever the damping
    // says.
    player->transform().Translate({WorldWidth(0.45f, 10), 0, 0});
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 0.7f * 1080, 0.5f) << "a jump is held at the soft zone's edge";
    float previous = PlayerOnScreen().x;
    // Six frames are 0.1 s, a fifth of the damping time. Closing 99% in 0.5 s leaves about 0.4 of
    // the 216 pixel gap here, roughly 86 pixels, which lies between the two bounds.
    engine.RunFrames(6);
    EXPECT_LT(PlayerOnScreen().x, previous - 50) << "the camera catches up";
    EXPECT_GT(PlayerOnScreen().x, 540 + 50) << "but not at once";
    engine.RunFrames(30);
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.01f * 0.45f * 1080 + 0.5f) << "99% of the gap closed after the damping time";
}

TEST_F(VirtualCameraTest, CameraSwitchedOffAndOnSnapsToItsTargetInsteadOfGliding) {
    VirtualCamera* v = Virtual("Game", 10, {0, 0, -10});
    CameraFraming* framing = Following(v, 10);
    // Slow damping and a wide soft zone make a missing snap visible: the player would be held at
    // the zone's edge, 0.9 of the width or pixel 972, instead of 540.
    framing->damping = {5, 5, 5};
    framing->softZoneWidth = framing->softZoneHeight = 0.8f;
    engine.RunFrame();
    v->SetEnabled(false);
    player->transform().SetPosition({40, 12, 0});  // the next level
    engine.RunFrames(3);
    v->SetEnabled(true);
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.5f);
    EXPECT_NEAR(PlayerOnScreen().y, 960, 0.5f);
    EXPECT_NEAR(PlayerOnScreen().z, 10, 1e-3f);
}

TEST_F(VirtualCameraTest, NoiseWithZeroAmplitudeIsStillAndShakesOnlyWhileGained) {
    VirtualCamera* v = Virtual("Game", 10, {0, 0, -10});
    Following(v, 10);
    CameraNoise* noise = v->sceneObject()->AddComponent<CameraNoise>();
    noise->amplitudeGain = 0;
    engine.RunFrame();
    const Vec3 rest = MainPosition();
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        // Compared exactly, since zero gain must add nothing at all, not merely very little.
        ASSERT_EQ(MainPosition(), rest);
        ASSERT_EQ(main->transform().rotation(), Quat::Identity());
    }

    noise->amplitudeGain = 1;
    float furthest = 0, turned = 0;
    for (int i = 0; i < 18; ++i) {  // the game's 0.3 s shake
        engine.RunFrame();
        furthest = std::max(furthest, Distance(MainPosition(), rest));
        turned = std::max(turned, Angle(main->transform().rotation(), Quat::Identity()));
        EXPECT_EQ(v->transform().position(), rest) << "the virtual camera's own pose stays unshaken";
    }
    // The lower bound proves that the shake is visible, the upper one that it stays a small offset
    // around the rest pose.
    EXPECT_GT(furthest, 0.01f);
    EXPECT_LT(furthest, 0.5f);
    EXPECT_GT(turned, 0.05f);

    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
    // One frame is enough to return to the exact rest pose, so the shake must be applied on top of
    // the pose and never accumulated into it.
    engine.RunFrame();
    EXPECT_EQ(MainPosition(), rest);
}

TEST_F(VirtualCameraTest, NoiseIsSmoothAndTheSameForTheSameSeed) {
    // Starts from a new CameraNoise on each call, so the seed is the only difference between runs.
    // Adding a position axis to a rotation axis makes the result depend on both outputs of Sample.
    auto run = [](uint32_t seed) {
        CameraNoise n;
        n.seed = seed;
        std::vector<float> xs;
        for (int i = 0; i < 100; ++i) {
            n.Advance(1.0f / 60);
            Vec3 p, r;
            n.Sample(p, r);
            xs.push_back(p.x + r.z);
        }
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    float worstStep = 0;
    // Covers 0 to 20 in steps of 0.01. A step limit of 0.05 allows a slope of at most 5 per unit,
    // which a jump between unrelated values would exceed.
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.01f;
        float a = SmoothNoise(3, x), b = SmoothNoise(3, x + 0.01f);
        ASSERT_LE(std::fabs(a), 1.0f);
        worstStep = std::max(worstStep, std::fabs(b - a));
    }
    EXPECT_LT(worstStep, 0.05f) << "no jumps between nearby times";
}

TEST_F(VirtualCameraTest, ConfinerKeepsTheViewInsideTheShapeAndRereadsItOnlyAfterInvalidation) {
    SceneObject* bounds = engine.CreateObject("CameraConfines");
    auto* shape = bounds->AddComponent<PolygonShape2D>();
    shape->SetPath(0, {{-17.5f, 30}, {17.5f, 30}, {17.5f, 1.5f}, {-17.5f, 1.5f}});
    VirtualCamera* v = Virtual("Game", 10, {0, 0, -10});
    Following(v, 10);
    auto* confiner = v->sceneObject()->AddComponent<Confiner2D>();
    confiner->boundingShape2D = shape;
    // Turns a screen pixel into a world point on the player's plane, z 0, which is 10 in front of
    // the camera.
    auto viewCorner = [&](float sx, float sy) { return main->ScreenToWorldPoint({sx, sy, 10}); };

    player->transform().SetPosition({0, 10, 0});
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.5f) << "a view well inside is left alone";

    // Centred on the player, the view would reach left to about -20.2 and down to about -3.8. It
    // must be pushed on both axes until its bottom left corner meets the shape's corner.
    player->transform().SetPosition({-17, 2, 0});
    engine.RunFrame();
    EXPECT_NEAR(viewCorner(0, 0).x, -17.5f, 1e-3f);
    EXPECT_NEAR(viewCorner(0, 0).y, 1.5f, 1e-3f);
    player->transform().SetPosition({30, 40, 0});
    engine.RunFrame();
    EXPECT_NEAR(viewCorner(1080, 1920).x, 17.5f, 1e-3f);
    EXPECT_NEAR(viewCorner(1080, 1920).y, 30, 1e-3f);

    shape->SetPath(0, {{-50, 60}, {50, 60}, {50, -10}, {-50, -10}});
    engine.RunFrame();
    EXPECT_NEAR(viewCorner(1080, 1920).x, 17.5f, 1e-3f) << "the cached path holds until invalidated";
    confiner->InvalidatePathCache();
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.5f) << "the new, larger shape no longer pushes the view";

    // The shape is 2 wide and the view about 6.5, so no position fits. The camera goes to the
    // middle, x 0, although the player is at x 30.
    shape->SetPath(0, {{-1, 60}, {1, 60}, {1, -10}, {-1, -10}});
    confiner->InvalidatePathCache();
    engine.RunFrame();
    EXPECT_NEAR(MainPosition().x, 0, 1e-3f) << "a view wider than the shape is centred on it";

    confiner->SetEnabled(false);
    engine.RunFrame();
    EXPECT_NEAR(PlayerOnScreen().x, 540, 0.5f) << "a disabled confiner lets the camera go";
}

}  // namespace
