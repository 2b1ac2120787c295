/*
 * Runs the level complete popup: Show picks title, emoticon and stars, opens the popup and starts
 * a delay, after which the stars, the reward and the continue button appear and the coins are paid
 * out. The payout goes through AddCoinsAction, which this component also hears, so its own "+n"
 * flash follows from the same call. The continue button closes the popup through the shared hide
 * slot. Show undoes what an earlier multiply fade left behind, so the popup can be reused level
 * after level.
 */
#include "game/ui_kit/LevelCompleteManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/flow/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/ScreenFade.h"

namespace KUI {

namespace {

constexpr int kStarsPayloadLimit = 4;  // a payload of 4 or more counts as 1
constexpr const char* kHideTrigger = "hide";
constexpr const char* kWinSound = "win";
constexpr const char* kButtonSound = "BT_big";
constexpr int kNoVariants = -1;
constexpr float kCoinFlashIn = 0.2f;   // seconds to show the "+n" text and coin
constexpr float kCoinFlashOut = 2.0f;  // seconds to fade them again
constexpr float kMultiplyFadeSeconds = 1.0f;

// Sprite indices by colour: popup, stars base, continue button.
struct ColorSprites {
    size_t popup, starsBase, button;
};
// BLUE, TRANSPARENT and any value outside the enumeration share the last set. The numbers index
// the sprite lists filled from data, so reordering a list changes the look of a colour.
ColorSprites SpritesFor(LevelComplete::COLOR color) {
    switch (color) {
        case LevelComplete::COLOR::GREEN:
            return {1, 0, 4};
        case LevelComplete::COLOR::PINK:
            return {3, 2, 1};
        case LevelComplete::COLOR::GRAY:
            return {2, 1, 4};
        case LevelComplete::COLOR::BLUE:
        case LevelComplete::COLOR::TRANSPARENT:
            break;
    }
    return {0, 2, 4};
}

// A list that is too short gives nullptr instead of a read past its end: index 4 in a list of four
// sprites has no entry.
const engine::Sprite* At(const std::vector<const engine::Sprite*>& sprites, size_t i) {
    return i < sprites.size() ? sprites[i] : nullptr;
}

// For the objects the screen may lack: the emoticon row and entries of the star list.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// The kit's screens also run without the game (the kit's demo scene): no game, no tuning.
const Settings* TuningSettings() {
    const GameManager* game = GameManager::InstanceOrNull();
    return game ? game->settings : nullptr;
}

// The lambdas hold the bare pointer, so the graphic must outlive the tween or the tween must be
// killed first.
engine::Tween FadeAlpha(engine::Graphic* g, float to, float seconds) {
    return engine::Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, seconds).SetTarget(g);
}

}  // namespace

void LevelCompleteManager::OnEnable() {
    KUIActions::ShowLevelCompleteAction.Add(this, &LevelCompleteManager::Show);
    KUIActions::HideLevelCompleteAction.Add(this, &LevelCompleteManager::Hide);
    KUIActions::ClearLevelEndScreensAction.Add(this, &LevelCompleteManager::Clear);
    KUIActions::HideMultiplyPanel.Add(this, &LevelCompleteManager::DeactivateMultiplyButton);
    KUIActions::AddCoinsAction.Add(this, &LevelCompleteManager::UpdateCoinsTempText);
}

void LevelCompleteManager::OnDisable() {
    KUIActions::ShowLevelCompleteAction.Remove(this, &LevelCompleteManager::Show);
    KUIActions::HideLevelCompleteAction.Remove(this, &LevelCompleteManager::Hide);
    KUIActions::ClearLevelEndScreensAction.Remove(this, &LevelCompleteManager::Clear);
    KUIActions::HideMultiplyPanel.Remove(this, &LevelCompleteManager::DeactivateMultiplyButton);
    KUIActions::AddCoinsAction.Remove(this, &LevelCompleteManager::UpdateCoinsTempText);
}

void LevelCompleteManager::SetSettings(LevelComplete::COINS _coins, LevelComplete::COLOR _color,
                                       LevelComplete::STARS _stars) {
    coinsON = _coins != LevelComplete::COINS::NO;
    starsON = _stars != LevelComplete::STARS::NO;
    // Uses the reward as it stands at this call; UpdateCoinsTempText replaces the text with each
    // amount added.
    textCoinsToEarn->text = "+" + std::to_string(coinsRewardAtLevelCompletes);
    ColorSprites pick = SpritesFor(_color);
    if (popUpImage) popUpImage->sprite = At(popupBackgrounds, pick.popup);
    starsBaseImage->sprite = At(starsBaseSprites, pick.starsBase);
    if (auto* image = ButtonContinue->Get<engine::UIImage>()) image->sprite = At(buttonSprites, pick.button);
}

void LevelCompleteManager::OnStart() {
    ButtonContinue->clicked.Add(this, &LevelCompleteManager::OnContinue);
    ButtonMultiply->clicked.Add(this, &LevelCompleteManager::OnMultiply);
    const Settings* settings = TuningSettings();
    // Without a game there is no tuning, and the reward is 0.
    coinsRewardAtLevelCompletes = settings ? settings->CoinsRewardPerMatch : 0;
}

// Null when the reward object carries no UIGroup; both callers then leave out the alpha work.
engine::UIGroup* LevelCompleteManager::RewardGroup() const { return reward->Get<engine::UIGroup>(); }

void LevelCompleteManager::Show(int _stars) {
    SetActive(containerEmoticons, true);
    // Takes back what DeactivateMultiplyButton did. The fade is killed before the alpha is set, or
    // a tween still running would pull the reward back towards 0.
    ButtonMultiply->interactable = true;
    if (engine::UIGroup* group = RewardGroup()) {
        engine::Tweens::KillTarget(group);
        group->alpha = 1;
    }
    // The button, stars and reward stay off until AfterButtonDelay has waited, so they appear
    // after the popup itself.
    ButtonContinue->sceneObject()->SetActive(false);
    starsContainer->SetActive(false);
    reward->SetActive(false);

    // With stars on, a payload of 3 takes title 2 and lights three stars, 0 takes title 0 and
    // lights one, and 5 is first turned into 1. A negative payload draws a random title and keeps
    // its sign in lit, which leaves every star dark because no index is below it. With stars off
    // the title is random and lit stays 0.
    int s = _stars < kStarsPayloadLimit ? _stars : 1;
    int index = 0;
    int lit = 0;
    if (!starsON) {
        index = engine::Random::Range(0, kTitleCount);
    } else if (s == 0) {
        lit = 1;
    } else if (s > 0) {
        index = s - 1;
        lit = s;
    } else {
        index = engine::Random::Range(0, kTitleCount);
        lit = s;
    }
    // An index beyond the list keeps the previous title, whereas the emoticon would lose its
    // sprite.
    if (size_t(index) < titleTexts.size()) textTitle->text = titleTexts[size_t(index)];
    emoticonImage->sprite = At(emoticons, size_t(index));

    // Clear switches this object off, so each Show has to switch it on again.
    animator->sceneObject()->SetActive(true);
    if (lit != 0) {
        for (size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], int(i) < lit);
    } else {
        starsContainer->SetActive(false);
    }
    StartRoutine(AfterButtonDelay());
    container->SetActive(true);
    Fade(true);
    Korvel::Audio::SoundManager::Instance()->PlaySound(kWinSound, kNoVariants);
    Hidden = false;
}

engine::Routine LevelCompleteManager::AfterButtonDelay() {
    co_await engine::WaitSeconds(kButtonDelaySeconds);
    ActiveStarsAndCoins();
}

// The reward object is switched on before ActiveButtonContainer raises AddCoinsAction, whose flash
// writes to the reward text and coin.
void LevelCompleteManager::ActiveStarsAndCoins() {
    if (starsON) starsContainer->SetActive(true);
    if (coinsON) reward->SetActive(true);
    ActiveButtonContainer();
}

void LevelCompleteManager::ActiveButtonContainer() {
    ButtonContinue->sceneObject()->SetActive(true);
    // Without coins the player still gets the continue button, but nothing is paid and no signal
    // is raised.
    if (!coinsON) return;
    // The parameters and the amount are filled in before the raise, so that listeners find them
    // ready when the signal arrives.
    paramsList->Set(0, "reward");
    paramsList->Set(1, "levelComplete");
    paramsList->Set(2, "coins");
    coinsEarned->SetValue(coinsRewardAtLevelCompletes);
    OnSourceLevelComplete->Raise();
    const Settings* settings = TuningSettings();
    bool challenge = challengeMode->Value();
    // The challenge reward applies only when a game supplies its tuning; otherwise the normal
    // reward is added. With 20 coins a match and 50 a challenge, a challenge win adds 50.
    KUIActions::AddCoinsAction.Raise(challenge && settings ? settings->CoinsChallengeReward
                                                           : coinsRewardAtLevelCompletes);
}

void LevelCompleteManager::Fade(bool fadeIN) {
    FadeDimmingPanel(panelBackGround.Get(), fadeIN, kDimAlpha, kFadeSeconds);
}

void LevelCompleteManager::Clear() {
    ClearDimmingPanel(panelBackGround.Get());
    // Drops a hide request that has not been consumed yet; left pending, it could close the popup
    // at its next Show.
    animator->ResetTrigger(kHideTrigger);
    animator->sceneObject()->SetActive(false);
    Hidden = true;
}

void LevelCompleteManager::Hide() {
    Fade(false);
    // A popup that is not up has nothing to hide; a trigger kept for it would hide it the
    // moment it is next shown.
    if (animator->sceneObject()->activeInHierarchy()) animator->SetTrigger(kHideTrigger);
    Hidden = true;
}

void LevelCompleteManager::OnContinue() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::WinContinueButtonPressedAction.Raise();
    // Raised as a slot instead of calling Hide directly, so other subscribers close along with the
    // popup. The pressed action goes out first, while the popup is not yet marked Hidden.
    KUIActions::HideLevelCompleteAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

void LevelCompleteManager::OnMultiply() { KUIActions::MultiplyButtonAction.Raise(); }

// Runs for every AddCoinsAction, including coins added by the game while no popup is up. Text and
// coin rise together from 0 to 0.2 seconds and fade from 0.2 to 2.2: Append places the text tweens
// one after the other, and Insert puts the coin tweens at the matching times. The sequence is
// targeted at this component, so the kill above it finds the whole flash.
void LevelCompleteManager::UpdateCoinsTempText(int n) {
    engine::Text* text = &*textCoinsToEarn;
    engine::UIImage* coin = &*coinImage;
    engine::Tweens::KillTarget(this);  // a newer gain restarts the flash
    engine::Tweens::Sequence()
        .Append(FadeAlpha(text, 1, kCoinFlashIn))
        .Insert(0, FadeAlpha(coin, 1, kCoinFlashIn))
        .Append(FadeAlpha(text, 0, kCoinFlashOut))
        .Insert(kCoinFlashIn, FadeAlpha(coin, 0, kCoinFlashOut))
        .SetTarget(this);
    textCoinsToEarn->text = "+" + std::to_string(n);
}

// The button stops reacting at once while the reward group takes a second to fade. The tween is
// targeted at the group, which lets the next Show cancel it.
void LevelCompleteManager::DeactivateMultiplyButton() {
    ButtonMultiply->interactable = false;
    if (engine::UIGroup* group = RewardGroup()) {
        engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                           kMultiplyFadeSeconds)
            .SetTarget(group);
    }
}

void LevelCompleteManager::RegisterType() {
    using C = LevelCompleteManager;
    // Required marks the references the code dereferences without a test. The optional ones are
    // covered elsewhere: popUpImage and containerEmoticons are checked before use, and the sprite
    // and title lists are read with a bounds check.
    engine::Reflect<C>("LevelCompleteManager")
        .Field("paramsList", &C::paramsList)
        .Required()
        .Field("coinsEarned", &C::coinsEarned)
        .Required()
        .Field("OnSourceLevelComplete", &C::OnSourceLevelComplete)
        .Required()
        .Field("titleTexts", &C::titleTexts)
        .Field("starsBaseSprites", &C::starsBaseSprites)
        .Field("buttonSprites", &C::buttonSprites)
        .Field("emoticons", &C::emoticons)
        .Field("popupBackgrounds", &C::popupBackgrounds)
        .Field("popUpImage", &C::popUpImage)
        .Field("animator", &C::animator)
        .Required()
        .Field("containerEmoticons", &C::containerEmoticons)
        .Field("textCoinsToEarn", &C::textCoinsToEarn)
        .Required()
        .Field("coinImage", &C::coinImage)
        .Required()
        .Field("container", &C::container)
        .Required()
        .Field("ButtonContinue", &C::ButtonContinue)
        .Required()
        .Field("ButtonMultiply", &C::ButtonMultiply)
        .Required()
        .Field("starsContainer", &C::starsContainer)
        .Required()
        .Field("stars", &C::stars)
        .Field("reward", &C::reward)
        .Required()
        .Field("textTitle", &C::textTitle)
        .Required()
        .Field("emoticonImage", &C::emoticonImage)
        .Required()
        .Field("starsBaseImage", &C::starsBaseImage)
        .Required()
        .Field("panelBackGround", &C::panelBackGround)
        .Field("challengeMode", &C::challengeMode)
        .Required();
}

}  // namespace KUI
