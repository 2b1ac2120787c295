#include "game/ui_kit/LevelCompleteManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/core/FadeScreenManager.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {
constexpr int kMaxStarsPayload = 4;  // a payload of 4 or more counts as 1
constexpr const char* kHideTrigger = "hide";
constexpr const char* kWinSound = "win";
constexpr const char* kButtonSound = "BT_big";
constexpr int kNoVariants = -1;

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LevelCompleteManager::OnEnable() {
    KUIActions::ShowLevelCompleteAction.Add(this, &LevelCompleteManager::Show);
    KUIActions::HideLevelCompleteAction.Add(this, &LevelCompleteManager::Hide);
    KUIActions::HideMultiplyPanel.Add(this, &LevelCompleteManager::DeactivateMultiplyButton);
    KUIActions::AddCoinsAction.Add(this, &LevelCompleteManager::UpdateCoinsTempText);
}

void LevelCompleteManager::OnDisable() {
    KUIActions::ShowLevelCompleteAction.Remove(this, &LevelCompleteManager::Show);
    KUIActions::HideLevelCompleteAction.Remove(this, &LevelCompleteManager::Hide);
    KUIActions::HideMultiplyPanel.Remove(this, &LevelCompleteManager::DeactivateMultiplyButton);
    KUIActions::AddCoinsAction.Remove(this, &LevelCompleteManager::UpdateCoinsTempText);
}

void LevelCompleteManager::SetSettings(LevelComplete::COINS coins, LevelComplete::COLOR, LevelComplete::STARS s) {
    coinsON = coins != LevelComplete::COINS::NO;
    starsON = s != LevelComplete::STARS::NO;
}

void LevelCompleteManager::OnStart() {
    const Settings* settings = GameManager::Instance()->settings;
    coinsRewardAtLevelCompletes = settings ? settings->CoinsRewardPerMatch : 0;
}

void LevelCompleteManager::Show(int starsPayload) {
    SetActive(containerEmoticons, true);
    SetActive(continueButton, false);
    SetActive(starsContainer, false);
    SetActive(reward, false);

    int s = starsPayload < kMaxStarsPayload ? starsPayload : 1;
    int index = 0, lit = 0;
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
    shownTitle = index;
    shownStars = lit;

    if (animator) animator->sceneObject()->SetActive(true);
    if (lit != 0) {
        for (size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], int(i) < lit);
    } else {
        SetActive(starsContainer, false);
    }
    StartRoutine(AfterButtonDelay());
    SetActive(container, true);
    Fade(true);
    Korvel::Audio::SoundManager::Instance()->PlaySound(kWinSound, kNoVariants);
    Hidden = false;
}

engine::Routine LevelCompleteManager::AfterButtonDelay() {
    co_await engine::WaitSeconds(kButtonDelaySeconds);
    ActiveStarsAndCoins();
}

void LevelCompleteManager::ActiveStarsAndCoins() {
    if (starsON) SetActive(starsContainer, true);
    if (coinsON) SetActive(reward, true);
    ActiveButtonContainer();
}

void LevelCompleteManager::ActiveButtonContainer() {
    SetActive(continueButton, true);
    if (!coinsON) return;
    if (paramsList) {
        paramsList->Set(0, "reward");
        paramsList->Set(1, "levelComplete");
        paramsList->Set(2, "coins");
    }
    if (coinsEarned) coinsEarned->SetValue(coinsRewardAtLevelCompletes);
    if (OnSourceLevelComplete) OnSourceLevelComplete->Raise();
    const Settings* settings = GameManager::Instance()->settings;
    bool challenge = challengeMode && challengeMode->Value();
    KUIActions::AddCoinsAction.Raise(challenge && settings ? settings->CoinsChallengeReward
                                                           : coinsRewardAtLevelCompletes);
}

void LevelCompleteManager::Fade(bool) {}

void LevelCompleteManager::Hide() {
    Fade(false);
    if (animator) animator->SetTrigger(kHideTrigger);
    Hidden = true;
}

void LevelCompleteManager::ContinuePressed() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::WinContinueButtonPressedAction.Raise();
    KUIActions::HideLevelCompleteAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

void LevelCompleteManager::MultiplyPressed() { KUIActions::MultiplyButtonAction.Raise(); }

void LevelCompleteManager::UpdateCoinsTempText(int) {}

void LevelCompleteManager::DeactivateMultiplyButton() {}

}  // namespace KUI
