// The UI kit's façade: game code shows, hides and updates screens only through these
// operations, each of which raises one KUIActions slot. At creation it builds the kit; it
// survives scene loads, and a later one destroys its own object. While UIdisable is true the
// gated operations (ShowTutorial, ShowPause, ShowCoinsLabel, ShowLevelLabel) do nothing.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/ui_kit/GratificationsManger.h"
#include "game/ui_kit/KUIManager.h"
#include "game/ui_kit/KUISettings.h"

namespace engine {
class Sprite;
}

namespace KUI {

class KUITemplateManager : public engine::Component {
public:
    static void RegisterType();

    static constexpr int kLobbyProgressTarget = 3;  // the progress bar target ShowLobby asks for

    KUISettings* settings = nullptr;
    float delayShowWin = 1.5f;                      // seconds after a win before the level complete screen
    float delayShowGameOver = 1.5f;                 // seconds after the player's death before the level lost screen
    GameSignal* OnShoeChallengeComplete = nullptr;  // raised instead of the level complete screen in challenges
    SharedBool* isChallenge = nullptr;
    std::unique_ptr<KUIManager> kuiManager;
    bool autoShowLobby = false;

    static inline engine::Ref<KUITemplateManager> instance;
    static inline bool UIdisable = false;  // set only by the debug panel
    static KUITemplateManager* Instance() { return instance.Get(); }

    void OnCreate() override;

    void ShowLobby();
    void ShowTutorial();
    void HideTutorial();
    void ShowPause();
    void HidePause();
    void ShowCoinsLabel();
    void HideCoinsLabel();
    void AddCoins(int toAdd);
    void RemoveCoins(int toRemove);
    void ShowWin();
    void ShowLevelCompleted(int stars);
    void HideLevelCompleted();
    void ClearLevelEndScreens();
    void ShowLost();
    void ShowGameLost();
    void HideGameLost();
    void ShowProgressBar(int scoreToReach);
    void HideProgressBar();
    void ResetProgressBar();
    void AddPoints(int toAdd);
    void ShowGratification(GratificationsManger::SENTENCE sentence);
    void ShowCicledCratification();
    void ShowRandomGratification();
    void ShowCompletedGratification();
    void ShowLevelLabel();
    void ShowLVLLBL();
    void HideLevelLabel();
    void ResetLevelLabel();
    void AddUpgradeLevelLabel();
    void ForceLevelLabel(int level);
    void ShowSkinProgression(float from, float to, const engine::Sprite* skin);
    void HideSkinProgression();
    void HideSkin();
};

}  // namespace KUI
