// The level lost screen: a popup with a random emoticon and the continue (play again) and
// skip (watch a video to skip the level) buttons, handed back to the game through KUIActions.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/LevelLost.h"

namespace engine {
class Animator;
}

namespace KUI {

class LevelLostManager : public engine::Component {
public:
    static constexpr float kButtonDelaySeconds = 0.5f;  // game time before the buttons appear
    static constexpr int kEmoticonCount = 3;

    engine::Ref<engine::Animator> animator;  // must have a trigger "hide"
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> continueButton;
    engine::Ref<engine::SceneObject> skipButton;
    bool Hidden = true;

    void SetSettings(LevelLost::COLOR color);
    void Show();
    void Hide();
    void ContinuePressed();
    void SkipPressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade(bool fadeIN);
    void ActiveStarsAndCoins() { ActiveButtonContainer(); }
    void ActiveButtonContainer();
    engine::Routine AfterButtonDelay();
};

}  // namespace KUI
