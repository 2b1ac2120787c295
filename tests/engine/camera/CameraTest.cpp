/*
 * Checks projection, rays, frustum planes and the choice of the main camera on several screen
 * shapes. The camera takes its aspect from the screen size held in Input, which is shared, so a
 * test sets the size before it projects or asks for planes, and TearDown restores 1080 × 1920.
 * Screen points are pixels with y growing upward, and their z is the depth in front of the camera.
 * Planes are fetched after both pose and size are set.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

struct ScreenShape {
    const char* name;
    Vec2 pixels;
};

const ScreenShape kScreens[] = {{"9:16", {1080, 1920}}, {"4:3", {1024, 768}}, {"3:4", {768, 1024}}};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<Camera>();
    }
    void TearDown() override { Input::SetScreenSize({1080, 1920}); }

    // Angles are in degrees.
    void Pose(const Vec3& position, const Vec3& euler) {
        camera->transform().SetPositionAndRotation(position, Quat::Euler(euler));
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripOnEveryScreenShape) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (const ScreenShape& s : kScreens) {
            Input::SetScreenSize(s.pixels);
            // Turned about all three axes and moved off the origin, so a mistake that cancels out
            // in a straight pose would show up.
            Pose({1, 2, -10}, {10, 20, 5});
            const float w = s.pixels.x, h = s.pixels.y;
            // Two opposite corners, the centre and one point off both axes.
            for (Vec2 p : {Vec2{0, 0}, Vec2{w, h}, Vec2{w / 2, h / 2}, Vec2{0.25f * w, 0.8f * h}})
                for (float depth : {0.5f, 5.0f, 100.0f}) {
                    Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, depth});
                    Vec3 back = camera->WorldToScreenPoint(world);
                    SCOPED_TRACE(std::string(s.name) + (ortho ? " ortho" : " perspective"));
                    EXPECT_NEAR(back.x, p.x, 0.05f);
                    EXPECT_NEAR(back.y, p.y, 0.05f);
                    // The tolerance grows with the distance, as float error does: 0.0005 at depth
                    // 0.5 but 0.1 at depth 100.
                    EXPECT_NEAR(back.z, depth, 1e-3f * depth);
                }
        }
    }
}

TEST_F(CameraTest, WorldRightOfTheCameraIsOnTheRightOfTheScreen) {
    Pose({0, 0, 0}, {0, 0, 0});  // looking along +z
    Vec3 right = camera->WorldToScreenPoint({1, 0, 5});
    Vec3 up = camera->WorldToScreenPoint({0, 1, 5});
    // 540 and 960 are the centre of a 1080 × 1920 screen. This test does not set the size itself
    // and relies on that being the current one.
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 0.01f);
    EXPECT_GT(up.y, 960);

    Pose({0, 0, 0}, {0, 180, 0});  // turned round: world +x is now on the left
    // After the half turn the camera looks along -z, so the point has to be at z = -5 to be in
    // front of it.
    EXPECT_LT(camera->WorldToScreenPoint({1, 0, -5}).x, 540);
    // This point is built from the camera's own axes, so it stays on the right whichever way the
    // camera faces.
    EXPECT_GT(camera->WorldToScreenPoint(camera->transform().right() + camera->transform().forward() * 5).x, 540);

    Ray ray = camera->ScreenPointToRay({540, 960});
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(Dot(ray.direction, camera->transform().forward()), 1, 1e-5f);
}

TEST_F(CameraTest, BoxJustOutsideEachFrustumSideIsNotVisibleAndJustInsideIs) {
    // Boxes are moved 0.1 × 2.5 + 0.05 = 0.3 from the edge. A cube of half size 0.1 reaches at
    // most about 0.173 towards a corner, so the rest is margin for side planes that slant away
    // from the camera's axes.
    const float kHalf = 0.1f, kGap = 0.05f, kDepth = 10;
    for (const ScreenShape& s : kScreens) {
        Input::SetScreenSize(s.pixels);
        Pose({3, -1, -20}, {-5, 30, 0});
        const Transform& t = camera->transform();
        const float w = s.pixels.x, h = s.pixels.y;
        // outward is an axis of the camera and not the normal of the plane, which leans with the
        // field of view.
        struct Side {
            const char* name;
            Vec2 screen;
            Vec3 outward;
        };
        const Side sides[] = {{"left", {0, h / 2}, -t.right()},
                              {"right", {w, h / 2}, t.right()},
                              {"bottom", {w / 2, 0}, -t.up()},
                              {"top", {w / 2, h}, t.up()}};
        auto planes = camera->FrustumPlanes();
        for (const Side& side : sides) {
            SCOPED_TRACE(std::string(s.name) + " " + side.name);
            Vec3 edge = camera->ScreenToWorldPoint({side.screen.x, side.screen.y, kDepth});
            Vec3 size{2 * kHalf, 2 * kHalf, 2 * kHalf};
            EXPECT_FALSE(TestPlanesAABB(planes, Bounds(edge + side.outward * (kHalf * 2.5f + kGap), size)));
            EXPECT_TRUE(TestPlanesAABB(planes, Bounds(edge - side.outward * (kHalf * 2.5f + kGap), size)));
            EXPECT_TRUE(TestPlanesAABB(planes, Bounds(edge, size))) << "a box across the edge is partly visible";
        }
        const Vec3 eye = t.position(), f = t.forward();
        Vec3 size{0.05f, 0.05f, 0.05f};
        // The box is centred at half the near distance, so nearClipPlane must be well above the
        // box's size of 0.05 for it to lie wholly in front of the plane.
        EXPECT_FALSE(TestPlanesAABB(planes, Bounds(eye + f * (camera->nearClipPlane * 0.5f), size))) << "before near";
        EXPECT_FALSE(TestPlanesAABB(planes, Bounds(eye - f * 5.0f, size))) << "behind";
        EXPECT_FALSE(TestPlanesAABB(planes, Bounds(eye + f * (camera->farClipPlane + 1), size))) << "beyond far";
        EXPECT_TRUE(TestPlanesAABB(planes, Bounds(eye + f * kDepth, size)));
    }
}

TEST_F(CameraTest, WiderScreenSeesFurtherSidewaysAtTheSameVerticalFieldOfView) {
    Pose({0, 0, 0}, {0, 0, 0});
    Bounds box({6, 0, 10}, {0.1f, 0.1f, 0.1f});  // 31 degrees off the axis
    Input::SetScreenSize({1080, 1920});
    EXPECT_FALSE(TestPlanesAABB(camera->FrustumPlanes(), box));
    // The visible width grows with the aspect: 1024 / 768 is 1.33 against 0.56 for the tall
    // screen, about 2.4 times as far to the side. That brings in a box which was outside before.
    Input::SetScreenSize({1024, 768});
    EXPECT_TRUE(TestPlanesAABB(camera->FrustumPlanes(), box));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    SceneObject* other = engine.CreateObject("Fade Camera");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // The other camera stays enabled, so a lookup that fell back to just any camera would return
    // it here.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
}

}  // namespace
