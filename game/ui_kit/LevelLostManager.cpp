/*
 * Runs the level lost popup from signals: while enabled, the component answers the show, hide and
 * clear actions. Show switches both button objects off, activates the animator's object and starts
 * a routine that switches the button objects on again after kButtonDelaySeconds. Button presses go
 * back out as KUIActions, and the continue press reaches Hide through the hide action instead of
 * calling it. Hide plays the closing animation and fades the dimming, while Clear drops both at
 * once. SetSettings only picks sprites.
 */
#include "game/ui_kit/LevelLostManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/services/SoundManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/ScreenFade.h"

namespace KUI {

namespace {

constexpr const char* kHideTrigger = "hide";
constexpr const char* kLostSound = "lost";
constexpr const char* kButtonSound = "BT_big";
constexpr int kNoVariants = -1;

struct ColorSprites {
    size_t popup, button;
};
// Gives indices into popupBackgrounds and buttonSprites, which is why those lists need at least 4
// and 5 entries. PINK, for example, takes popup 3 and button 1; colours without a case of their
// own take popup 0 and button 4.
ColorSprites SpritesFor(LevelLost::COLOR color) {
    switch (color) {
        case LevelLost::COLOR::ORANGE:
            return {1, 1};
        case LevelLost::COLOR::PINK:
            return {3, 1};
        case LevelLost::COLOR::GRAY:
            return {2, 4};
        case LevelLost::COLOR::NULL_:
        case LevelLost::COLOR::BLUE:
        case LevelLost::COLOR::TRANSPARENT:
            break;
    }
    return {0, 4};
}

// An index past the end gives a null sprite instead of reading outside the list.
const engine::Sprite* At(const std::vector<const engine::Sprite*>& sprites, size_t i) {
    return i < sprites.size() ? sprites[i] : nullptr;
}

// Step 1 of showing: the button's object off, its image off, its first child off.
void HideButton(engine::Button& button) {
    engine::SceneObject* o = button.sceneObject();
    o->SetActive(false);
    if (auto* image = o->Get<engine::UIImage>()) image->SetEnabled(false);
    if (!o->children().empty()) o->children().front()->SetActive(false);
}

}  // namespace

void LevelLostManager::OnEnable() {
    KUIActions::ShowLevelLostAction.Add(this, &LevelLostManager::Show);
    KUIActions::HideLevelLostAction.Add(this, &LevelLostManager::Hide);
    KUIActions::ClearLevelEndScreensAction.Add(this, &LevelLostManager::Clear);
}

void LevelLostManager::OnDisable() {
    KUIActions::ShowLevelLostAction.Remove(this, &LevelLostManager::Show);
    KUIActions::HideLevelLostAction.Remove(this, &LevelLostManager::Hide);
    KUIActions::ClearLevelEndScreensAction.Remove(this, &LevelLostManager::Clear);
}

// Only the continue button is coloured here; the skip button keeps the sprite it was built with.
void LevelLostManager::SetSettings(LevelLost::COLOR _color) {
    ColorSprites pick = SpritesFor(_color);
    if (popUpImage) popUpImage->sprite = At(popupBackgrounds, pick.popup);
    if (auto* image = ButtonContinue->Get<engine::UIImage>()) image->sprite = At(buttonSprites, pick.button);
}

void LevelLostManager::OnStart() {
    ButtonContinue->clicked.Add(this, &LevelLostManager::OnContinue);
    ButtonSkip->clicked.Add(this, &LevelLostManager::OnSkip);
}

// The buttons go off before the animator's object comes on, so the popup starts without them.
void LevelLostManager::Show() {
    HideButton(*ButtonContinue);
    HideButton(*ButtonSkip);
    emoticonImage->sprite = At(emoticons, size_t(engine::Random::Range(0, kEmoticonCount)));
    animator->sceneObject()->SetActive(true);
    StartRoutine(AfterButtonDelay());
    container->SetActive(true);
    Fade(true);
    Korvel::Audio::SoundManager::Instance()->PlaySound(kLostSound, kNoVariants);
    Hidden = false;
}

engine::Routine LevelLostManager::AfterButtonDelay() {
    co_await engine::WaitSeconds(kButtonDelaySeconds);
    ActiveStarsAndCoins();
}

// Only the objects come back on; the images and labels that HideButton switched off are left to
// the show animation.
void LevelLostManager::ActiveButtonContainer() {
    ButtonContinue->sceneObject()->SetActive(true);
    ButtonSkip->sceneObject()->SetActive(true);
}

void LevelLostManager::Fade(bool fadeIN) { FadeDimmingPanel(panelBackGround.Get(), fadeIN, kDimAlpha, kFadeSeconds); }

void LevelLostManager::Clear() {
    ClearDimmingPanel(panelBackGround.Get());
    // A hide trigger still waiting would otherwise close the popup as soon as it is next shown.
    animator->ResetTrigger(kHideTrigger);
    animator->sceneObject()->SetActive(false);
    Hidden = true;
}

void LevelLostManager::Hide() {
    // The dimming fades out even when the popup itself is not up.
    Fade(false);
    // A popup that is not up has nothing to hide; a trigger kept for it would hide it the
    // moment it is next shown.
    if (animator->sceneObject()->activeInHierarchy()) animator->SetTrigger(kHideTrigger);
    Hidden = true;
}

void LevelLostManager::OnContinue() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::LoseContinueButtonPressedAction.Raise();
    // Goes through the action so that other listeners hear it too; this component's own Hide runs
    // from it.
    KUIActions::HideLevelLostAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

// Unlike OnContinue, this raises no hide action, so the popup stays up until a hide or clear
// action arrives.
void LevelLostManager::OnSkip() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::SkipLevelAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

void LevelLostManager::RegisterType() {
    using L = LevelLostManager;
    // Required() belongs to the field named just before it. The required fields are those the
    // methods use without a null check.
    engine::Reflect<L>("LevelLostManager")
        .Field("buttonSprites", &L::buttonSprites)
        .Field("emoticons", &L::emoticons)
        .Field("popupBackgrounds", &L::popupBackgrounds)
        .Field("popUpImage", &L::popUpImage)
        .Field("animator", &L::animator)
        .Required()
        .Field("container", &L::container)
        .Required()
        .Field("ButtonContinue", &L::ButtonContinue)
        .Required()
        .Field("ButtonSkip", &L::ButtonSkip)
        .Required()
        .Field("emoticonImage", &L::emoticonImage)
        .Required()
        .Field("panelBackGround", &L::panelBackGround);
}

}  // namespace KUI
