#include "game/core/boot/LoaderScene.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace {
// Below this much real time since start, the splash is held until timeScreen.
constexpr float kSplashWindowSeconds = 1.0f;
constexpr float kLateLoadDelaySeconds = 0.3f;
}  // namespace

void LoaderScene::RegisterType() {
    engine::Reflect<LoaderScene>("LoaderScene")
        .Field("indexSceneToLoad", &LoaderScene::indexSceneToLoad)
        .Field("timeScreen", &LoaderScene::timeScreen)
        .Method("RequestToLoadNewScene", &LoaderScene::RequestToLoadNewScene);
}

void LoaderScene::OnStart() {
    // The consent manager that settles consent first is not built yet: load straight away.
    engine::Log::Info("LoaderScene: consent manager not built yet; loading the game scene without it");
    RequestToLoadNewScene();
}

void LoaderScene::RequestToLoadNewScene() {
    float elapsed = engine::Time::unscaledTime();
    delayLoadNewScene = elapsed < kSplashWindowSeconds ? std::fabs(timeScreen - elapsed) : kLateLoadDelaySeconds;
    StartRoutine(LoadAfterDelay(delayLoadNewScene));
}

engine::Routine LoaderScene::LoadAfterDelay(float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Engine::Get().LoadScene(indexSceneToLoad);
}
