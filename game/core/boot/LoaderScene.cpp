/*
 * Waits for the consent callback, picks a delay from the real time already spent since start, and
 * loads the scene from a routine once that delay is over. Consent settled while the component is
 * disabled starts nothing, as the listener is then removed.
 */
#include "game/core/boot/LoaderScene.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/services/KGDPR.h"

namespace {
// Below this much real time since start, the splash is held until timeScreen.
constexpr float kSplashWindowSeconds = 1.0f;
constexpr float kLateLoadDelaySeconds = 0.3f;
}  // namespace

using Korvel::GDPR::KGDPR;

void LoaderScene::RegisterType() {
    engine::Reflect<LoaderScene>("LoaderScene")
        .Field("indexSceneToLoad", &LoaderScene::indexSceneToLoad)
        .Field("timeScreen", &LoaderScene::timeScreen)
        .Method("RequestToLoadNewScene", &LoaderScene::RequestToLoadNewScene);
}

void LoaderScene::OnEnable() { KGDPR::onConsentGiven.Add(this, &LoaderScene::RequestToLoadNewScene); }

void LoaderScene::OnDisable() { KGDPR::onConsentGiven.Remove(this, &LoaderScene::RequestToLoadNewScene); }

void LoaderScene::RequestToLoadNewScene() {
    float elapsed = engine::Time::unscaledTime();
    // With timeScreen at 1.0, consent after 0.4 s gives a wait of 0.6 s, so the scene loads at
    // about 1.0 s; consent after 2.5 s gives the flat 0.3 s.
    delayLoadNewScene = elapsed < kSplashWindowSeconds ? std::fabs(timeScreen - elapsed) : kLateLoadDelaySeconds;
    StartRoutine(LoadAfterDelay(delayLoadNewScene));
}

engine::Routine LoaderScene::LoadAfterDelay(float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Engine::Get().LoadScene(indexSceneToLoad);
}
