#include "game/ui_kit/LevelLostManager.h"

#include "engine/animation/Animator.h"
#include "game/core/FadeScreenManager.h"
#include "game/services/SoundManager.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {
constexpr const char* kHideTrigger = "hide";
constexpr const char* kLostSound = "lost";
constexpr const char* kButtonSound = "BT_big";
constexpr int kNoVariants = -1;

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LevelLostManager::OnEnable() {
    KUIActions::ShowLevelLostAction.Add(this, &LevelLostManager::Show);
    KUIActions::HideLevelLostAction.Add(this, &LevelLostManager::Hide);
}

void LevelLostManager::OnDisable() {
    KUIActions::ShowLevelLostAction.Remove(this, &LevelLostManager::Show);
    KUIActions::HideLevelLostAction.Remove(this, &LevelLostManager::Hide);
}

void LevelLostManager::SetSettings(LevelLost::COLOR) {}

void LevelLostManager::Show() {
    SetActive(continueButton, false);
    SetActive(skipButton, false);
    if (animator) animator->sceneObject()->SetActive(true);
    StartRoutine(AfterButtonDelay());
    SetActive(container, true);
    Fade(true);
    Korvel::Audio::SoundManager::Instance()->PlaySound(kLostSound, kNoVariants);
    Hidden = false;
}

engine::Routine LevelLostManager::AfterButtonDelay() {
    co_await engine::WaitSeconds(kButtonDelaySeconds);
    ActiveStarsAndCoins();
}

void LevelLostManager::ActiveButtonContainer() {
    SetActive(continueButton, true);
    SetActive(skipButton, true);
}

void LevelLostManager::Fade(bool) {}

void LevelLostManager::Hide() {
    Fade(false);
    if (animator) animator->SetTrigger(kHideTrigger);
    Hidden = true;
}

void LevelLostManager::ContinuePressed() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::LoseContinueButtonPressedAction.Raise();
    KUIActions::HideLevelLostAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

void LevelLostManager::SkipPressed() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::SkipLevelAction.Raise();
    Korvel::Audio::SoundManager::Instance()->PlaySound(kButtonSound, kNoVariants);
}

}  // namespace KUI
