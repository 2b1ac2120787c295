// The level lost screen: a popup with a random emoticon and the continue (play again) and
// skip (watch a video to skip the level) buttons over a dimming panel, handed back to the
// game through KUIActions. The show animation makes the buttons' images and labels visible.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/LevelLost.h"

namespace engine {
class Animator;
class Button;
class Sprite;
class UIImage;
}  // namespace engine

namespace KUI {

class LevelLostManager : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kButtonDelaySeconds = 0.5f;  // game time before the buttons appear
    static constexpr int kEmoticonCount = 3;
    static constexpr float kDimAlpha = 0.7f;
    static constexpr float kFadeSeconds = 1.0f;

    std::vector<const engine::Sprite*> buttonSprites;     // by colour, at least 5
    std::vector<const engine::Sprite*> emoticons;         // at least 3
    std::vector<const engine::Sprite*> popupBackgrounds;  // by colour, at least 4
    engine::Ref<engine::UIImage> popUpImage;
    engine::Ref<engine::Animator> animator;  // its object is activated to show; needs a trigger "hide"
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Button> ButtonSkip;
    engine::Ref<engine::UIImage> emoticonImage;
    engine::Ref<engine::UIImage> panelBackGround;
    bool Hidden = true;  // true initially and after Hide

    void SetSettings(LevelLost::COLOR _color);
    void Show();
    void Hide();
    // Gone at once: no popup, no dimming (a new level is up).
    void Clear();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Fade(bool fadeIN);
    void ActiveStarsAndCoins() { ActiveButtonContainer(); }
    void ActiveButtonContainer();
    void OnContinue();
    void OnSkip();
    engine::Routine AfterButtonDelay();
};

}  // namespace KUI
