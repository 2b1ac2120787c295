// The fade utility: fades run on real time (a stopped game still fades), the canvas and the
// camera are on only while needed, the callbacks come when the fade is done, and a second
// controller leaves the first registered.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/boot/ScreenFadeController.h"

namespace {

constexpr int kFrames = 30;  // half a second at 60 frames per second: past either fade

ScreenFadeController* MakeFade(engine::Engine& engine) {
    engine::SceneObject* root = engine.CreateObject("Fade");
    root->AddComponent<engine::UIRect>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::SceneObject* img = engine.CreateObject("Image", root);
    img->AddComponent<engine::UIRect>()->Stretch();
    auto* image = img->AddComponent<engine::UIImage>();
    image->color = engine::Color::Clear();
    engine::SceneObject* cam = engine.CreateObject("FadeCamera", root);
    auto* camera = cam->AddComponent<engine::Camera>();
    auto* fade = root->AddComponent<ScreenFadeController>();
    fade->fadeImg = image;
    fade->canvas = canvas;
    fade->cam = camera;
    return fade;
}

TEST(ScreenFadeControllerTest, FadesRunOnRealTimeAndSwitchTheCanvasAndCameraAroundThem) {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::VirtualClock>(60.0));
    ScreenFadeController* fade = MakeFade(engine);
    EXPECT_EQ(ScreenFadeController::Instance.Get(), fade);
    engine::Ref<ScreenFadeController> second = MakeFade(engine);
    engine.RunFrame();
    EXPECT_EQ(ScreenFadeController::Instance.Get(), fade) << "the first one stays registered";
    EXPECT_FALSE(second) << "a second controller removes itself";

    engine::Time::SetTimeScale(0);
    int outDone = 0, inDone = 0;
    fade->FadeOut([&] { ++outDone; });
    engine.RunFrames(kFrames);
    EXPECT_EQ(outDone, 1);
    EXPECT_FLOAT_EQ(fade->fadeImg->color.a, 1);
    EXPECT_TRUE(fade->canvas->isActiveAndEnabled()) << "the screen stays covered";
    EXPECT_TRUE(fade->cam->sceneObject()->activeSelf());

    fade->FadeIn(/*startBlack=*/true, [&] { ++inDone; });
    engine.RunFrames(kFrames);
    EXPECT_EQ(inDone, 1);
    EXPECT_FLOAT_EQ(fade->fadeImg->color.a, 0);
    EXPECT_FALSE(fade->canvas->isActiveAndEnabled());
    EXPECT_FALSE(fade->cam->sceneObject()->activeSelf());
    engine::Time::SetTimeScale(1);
}

}  // namespace
