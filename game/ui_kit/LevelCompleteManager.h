// The level complete screen: a popup with a title, an emoticon, up to three stars, the coin
// reward and the continue and multiply buttons over a dimming panel. It grants the level's
// coins itself, reports them to analytics through shared assets, and hands both buttons back
// to the game through KUIActions. Shown by activating the animator's object; hidden by the
// animator's "hide" trigger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/ui_kit/LevelComplete.h"

namespace engine {
class Animator;
class Button;
class Sprite;
class Text;
class UIGroup;
class UIImage;
}  // namespace engine

namespace KUI {

class LevelCompleteManager : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kButtonDelaySeconds = 0.5f;  // game time before the stars, coins and buttons appear
    static constexpr int kTitleCount = 3;               // titles and emoticons chosen among the first three
    static constexpr float kDimAlpha = 0.7f;            // the dimming panel's alpha while shown
    static constexpr float kFadeSeconds = 1.0f;         // the dimming panel's fade

    SharedStringList* paramsList = nullptr;               // analytics items 0-2, written before the report
    SharedInt* coinsEarned = nullptr;                     // analytics amount
    GameSignal* OnSourceLevelComplete = nullptr;          // reports the coin reward to analytics
    bool coinsON = false;                                 // set by SetSettings
    bool starsON = false;                                 // set by SetSettings
    std::vector<std::string> titleTexts;                  // at least 3
    std::vector<const engine::Sprite*> starsBaseSprites;  // by colour, at least 3
    std::vector<const engine::Sprite*> buttonSprites;     // by colour, at least 5
    std::vector<const engine::Sprite*> emoticons;         // at least 3, indexed like titleTexts
    std::vector<const engine::Sprite*> popupBackgrounds;  // by colour, at least 4
    engine::Ref<engine::UIImage> popUpImage;
    engine::Ref<engine::Animator> animator;               // its object is activated to show; needs a trigger "hide"
    engine::Ref<engine::SceneObject> containerEmoticons;  // optional
    engine::Ref<engine::Text> textCoinsToEarn;            // "+" and the amount
    engine::Ref<engine::UIImage> coinImage;
    engine::Ref<engine::SceneObject> container;  // root of the popup
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Button> ButtonMultiply;
    engine::Ref<engine::SceneObject> starsContainer;
    std::vector<engine::Ref<engine::SceneObject>> stars;  // left to right
    engine::Ref<engine::SceneObject> reward;              // coin reward group, with a UIGroup for fading
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::UIImage> emoticonImage;
    engine::Ref<engine::UIImage> starsBaseImage;
    engine::Ref<engine::UIImage> panelBackGround;  // full-screen dimming panel
    SharedBool* challengeMode = nullptr;
    int coinsRewardAtLevelCompletes = 0;  // the normal coin reward, from the tuning asset at start
    bool Hidden = true;                   // false while shown

    // Called once by the builder right after the screen is made.
    void SetSettings(LevelComplete::COINS _coins, LevelComplete::COLOR _color, LevelComplete::STARS _stars);
    void Show(int _stars);
    void Hide();
    // Gone at once: no popup, no dimming (a new level is up).
    void Clear();
    void UpdateCoinsTempText(int n);
    void DeactivateMultiplyButton();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Fade(bool fadeIN);
    void ActiveStarsAndCoins();
    void ActiveButtonContainer();
    void OnContinue();
    void OnMultiply();
    engine::Routine AfterButtonDelay();
    engine::UIGroup* RewardGroup() const;
};

}  // namespace KUI
