/*
 * Picks a delay from the unscaled time already elapsed, then a routine waits it out and loads the
 * scene.
 */
#include "game/core/LoaderScene.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

void LoaderScene::RequestToLoadNewScene() {
    float elapsed = engine::Time::unscaledTime();
    // With timeScreen 3 and 0.4 s elapsed, the wait is 2.6 s.
    delayLoadNewScene = elapsed < kShortStartSeconds ? std::fabs(timeScreen - elapsed) : kLateDelaySeconds;
    StartRoutine(LoadAfterDelay());
}

engine::Routine LoaderScene::LoadAfterDelay() {
    co_await engine::WaitSeconds(delayLoadNewScene);
    engine::Engine::Get().LoadScene(indexSceneToLoad);
}
