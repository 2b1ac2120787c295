// The loader scene's component: loads the game scene after a short delay. Until the consent
// question is built, the request is made when the component first starts.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class LoaderScene : public engine::Component {
public:
    static constexpr float kShortStartSeconds = 1.0f;  // a start within this long waits for timeScreen
    static constexpr float kLateDelaySeconds = 0.3f;   // the delay once the start took longer

    int32_t indexSceneToLoad = 1;  // build index of the game scene
    float timeScreen = 0;          // minimum seconds since start before the game scene loads
    float delayLoadNewScene = 0;   // the delay that was chosen

    void OnStart() override { RequestToLoadNewScene(); }
    void RequestToLoadNewScene();

private:
    engine::Routine LoadAfterDelay();
};
