/*
 * Checks which boxes a camera can see, how blend shapes change a renderer's bounds and drawn mesh,
 * and how the shadow box is fitted to the view. The fixture sets the screen size and a camera, and
 * Box() adds unit boxes with a chosen transform. Visibility and bounds are queried directly after
 * each change, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        // A 540 by 960 screen has an aspect of 0.5625, on which the width limits in the frustum
        // cases depend. The camera keeps its initial transform, which those cases take as the
        // origin looking along +z.
        Input::SetScreenSize({540, 960});
        SceneObject* o = CreateObject("Camera");
        camera = o->AddComponent<Camera>();
        camera->farClipPlane = 100;
    }
    MeshRenderer* Box(const Vec3& pos, const Vec3& scale = Vec3::One(), const Vec3& euler = {}) {
        SceneObject* o = CreateObject("Box");
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale(scale);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box));
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(Visibility, BoundsAgainstTheFrustum) {
    // At 10 units the portrait view is about 11.5 tall and 6.5 wide.
    struct Case {
        Vec3 pos, scale, euler;
        bool visible;
        const char* what;
    };
    // At depth 10 the half width is about 3.25. A unit box at x = 5 starts at 4.5 and is out,
    // while one at 3.7 starts at 3.2 and is in. The box 4 units long spans 3 to 7 and reaches in,
    // but turned upright it spans only 4.9 to 5.1.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, {}, true, "straight ahead"},
        {{0, 0, -10}, {1, 1, 1}, {}, false, "behind the camera"},
        {{0, 0, 150}, {1, 1, 1}, {}, false, "beyond the far plane"},
        {{0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, {}, false, "before the near plane"},
        {{5, 0, 10}, {1, 1, 1}, {}, false, "off to the right"},
        {{3.7f, 0, 10}, {1, 1, 1}, {}, true, "straddling the right edge"},
        {{0, 7, 10}, {1, 1, 1}, {}, false, "above the top"},
        {{5, 0, 10}, {4, 0.2f, 0.2f}, {}, true, "long box whose end reaches in"},
        {{5, 0, 10}, {4, 0.2f, 0.2f}, {0, 0, 90}, false, "the same box turned upright stays out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsVisibleFrom(*Box(c.pos, c.scale, c.euler), *camera), c.visible);
    }
}

TEST_F(Visibility, FollowsTheObjectAndTheCamera) {
    MeshRenderer* box = Box({0, 0, 10});
    EXPECT_TRUE(IsVisibleFrom(*box, *camera));
    box->transform().SetPosition({0, 0, -5});
    EXPECT_FALSE(IsVisibleFrom(*box, *camera));
    // Half a turn about y faces the camera along -z, towards the box at -5. Both transforms must
    // be read as they are now, since no frame has passed to refresh anything.
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(IsVisibleFrom(*box, *camera));
}

TEST_F(Visibility, BlendShapesGrowTheBounds) {
    Mesh m = CreateBox();
    m.blendShapes.push_back({"Tall", std::vector<Vec3>(24), std::vector<Vec3>(24)});
    // Moves only the vertices of the upper side, by 2. Full weight thus lifts the top from 0.5 to
    // 2.5 and leaves the bottom at -0.5.
    for (int i = 0; i < 24; ++i)
        if (m.positions[size_t(i)].y > 0) m.blendShapes[0].deltaPositions[size_t(i)] = {0, 2, 0};
    SkinnedMeshRenderer* r = CreateObject("s")->AddComponent<SkinnedMeshRenderer>(&m);
    EXPECT_EQ(r->drawnMesh(), &m) << "no morphing at weight 0";
    r->SetBlendShapeWeight(0, 250);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 100) << "clamped to 0..100";
    EXPECT_NEAR(r->bounds().max().y, 2.5f, 1e-5f);
    r->SetBlendShapeWeight(0, 25);
    // A quarter of the offset of 2 is 0.5, so the top goes from 0.5 to 1.
    EXPECT_NEAR(r->bounds().max().y, 1.0f, 1e-5f);
    // Holds whichever side vertex 8 is on: an upper one rises by 0.5, a lower one stays.
    EXPECT_NEAR(r->drawnMesh()->positions[8].y, m.positions[8].y + (m.positions[8].y > 0 ? 0.5f : 0), 1e-5f);
    EXPECT_NEAR(r->bounds().min().y, -0.5f, 1e-5f);
    r->SetBlendShapeWeight(5, 100);  // no such shape: ignored
    EXPECT_EQ(r->GetBlendShapeWeight(5), 0);
    EXPECT_TRUE(r->SetAnimatedFloat("blendShape.0", 0));
    // With the weight back at 0 the renderer must return the source mesh itself, not a morphed
    // copy equal to it.
    EXPECT_EQ(r->drawnMesh(), &m);
    EXPECT_FALSE(r->SetAnimatedFloat("blendShape.3", 10));
}

TEST_F(Visibility, ShadowBoxHoldsTheViewAndCastersTowardsTheLight) {
    camera->transform().SetPosition({3, 4, -10});
    camera->transform().SetEulerAngles({10, 5, 0});
    Vec3 light = Vec3{-0.3f, -0.8f, 0.5f}.Normalized();
    constexpr float kDistance = 30;
    constexpr int kMapSize = 1024;
    ShadowFrame f = FitDirectionalShadow(*camera, light, kDistance, kMapSize);
    // Tests a world point against the -1 to 1 cube of the light's projection. A directional light
    // projects orthographically, so w stays 1 and no division is needed.
    auto inside = [&](const Vec3& p) {
        Vec3 q = (f.lightViewProj * Vec4(p, 1)).xyz();
        return std::fabs(q.x) <= 1 && std::fabs(q.y) <= 1 && std::fabs(q.z) <= 1;
    };
    // The corners of the screen at the near plane and at the shadow distance are the eight corners
    // of the view volume that the box has to hold.
    for (float d : {camera->nearClipPlane, kDistance})
        for (Vec2 corner : {Vec2{0, 0}, Vec2{540, 0}, Vec2{0, 960}, Vec2{540, 960}})
            EXPECT_TRUE(inside(camera->ScreenToWorldPoint({corner.x, corner.y, d}))) << d;
    Vec3 viewPoint = camera->ScreenToWorldPoint({270, 480, 15});
    EXPECT_TRUE(inside(viewPoint - light * 40)) << "a caster high up towards the light";
    EXPECT_FALSE(inside(viewPoint + light * 80)) << "far past the view, away from the light";

    // Moving the camera by part of a texel moves a fixed point on the map by whole texels.
    auto texelX = [&](const ShadowFrame& s) {
        // Maps -1..1 to 0..1024, giving the point's position across the map in texels.
        return ((s.lightViewProj * Vec4(viewPoint, 1)).x + 1) * 0.5f * kMapSize;
    };
    float before = texelX(f);
    camera->transform().Translate(Vec3{1, 0, 0} * (f.texelSize * 0.3f));
    float after = texelX(FitDirectionalShadow(*camera, light, kDistance, kMapSize));
    float shift = after - before;
    // The camera moved by 0.3 of a texel, so a box that simply followed it could shift the point
    // by a fraction. Snapping to whole texels keeps shadow edges from shimmering as the camera
    // moves.
    EXPECT_NEAR(shift, std::round(shift), 0.02f);
}

}  // namespace
