// The loader scene's component: loads the game scene after a short delay, once the consent
// manager has settled the player's consent (KGDPR::onConsentGiven, listened to while enabled).
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

class LoaderScene : public engine::Component {
public:
    int indexSceneToLoad = 1;     // build index of the game scene
    float timeScreen = 1.0f;      // minimum seconds since start before the game scene loads
    float delayLoadNewScene = 0;  // the delay that was chosen

    void RequestToLoadNewScene();
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType();

private:
    engine::Routine LoadAfterDelay(float seconds);
};
