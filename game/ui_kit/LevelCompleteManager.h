// The level complete screen: a popup with a title, an emoticon, stars, the coin reward and
// the continue and multiply buttons. It grants the level's coins itself and hands both
// buttons back to the game through KUIActions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameSignal.h"
#include "game/core/SharedBool.h"
#include "game/core/SharedInt.h"
#include "game/core/SharedStringList.h"
#include "game/ui_kit/LevelComplete.h"

namespace engine {
class Animator;
}

namespace KUI {

class LevelCompleteManager : public engine::Component {
public:
    static constexpr float kButtonDelaySeconds = 0.5f;  // game time before the stars, coins and buttons appear
    static constexpr int kTitleCount = 3;               // titles and emoticons chosen among the first three

    SharedStringList* paramsList = nullptr;
    SharedInt* coinsEarned = nullptr;
    GameSignal* OnSourceLevelComplete = nullptr;  // reports the coin reward to analytics
    bool coinsON = false;
    bool starsON = false;
    std::vector<std::string> titleTexts;
    engine::Ref<engine::Animator> animator;               // must have a trigger "hide"
    engine::Ref<engine::SceneObject> containerEmoticons;  // optional
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> continueButton;  // the continue button's object
    engine::Ref<engine::SceneObject> starsContainer;
    std::vector<engine::Ref<engine::SceneObject>> stars;
    engine::Ref<engine::SceneObject> reward;
    SharedBool* challengeMode = nullptr;
    int coinsRewardAtLevelCompletes = 0;  // the normal coin reward, from the tuning asset at start
    bool Hidden = true;

    // What Show chose last (title index and lit stars), for the screen's readers.
    int shownTitle = -1;
    int shownStars = 0;

    void SetSettings(LevelComplete::COINS coins, LevelComplete::COLOR color, LevelComplete::STARS stars);
    void Show(int stars);
    void Hide();
    void UpdateCoinsTempText(int n);
    void DeactivateMultiplyButton();
    void ContinuePressed();
    void MultiplyPressed();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Fade(bool fadeIN);
    void ActiveStarsAndCoins();
    void ActiveButtonContainer();
    engine::Routine AfterButtonDelay();
};

}  // namespace KUI
