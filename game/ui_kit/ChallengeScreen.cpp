/*
 * Shows one container, at once or after a delay, and turns its buttons into GameManager calls.
 * pendingShow_ tracks the delayed show in flight: Show replaces it, Hide cancels it, and the
 * routine clears it on firing. The button handlers hide the screen before they hand over to the
 * GameManager.
 */
#include "game/ui_kit/ChallengeScreen.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/SharedValue.h"

namespace KUI {

void ChallengeScreen::OnCreate() {
    // Composed once at creation, so a later change to the reward does not reach the label.
    if (rewardText && settings) rewardText->text = rewardPrefix + std::to_string(settings->CoinsChallengeReward);
    Hide();
}

bool ChallengeScreen::shown() const { return container->activeSelf(); }

void ChallengeScreen::Show() {
    if (showDelay > 0) {
        // A repeated Show restarts the wait: with a delay of 2, calls at 0 and 1 open the screen
        // at 3.
        if (pendingShow_.IsValid()) StopRoutine(pendingShow_);
        pendingShow_ = StartRoutine(ShowAfterDelay());
        return;
    }
    container->SetActive(true);
}

engine::Routine ChallengeScreen::ShowAfterDelay() {
    co_await engine::WaitSeconds(showDelay);
    pendingShow_ = {};
    container->SetActive(true);
}

void ChallengeScreen::Hide() {
    // Without this, a show still waiting would reopen the screen after it was hidden.
    if (pendingShow_.IsValid()) StopRoutine(pendingShow_);
    pendingShow_ = {};
    container->SetActive(false);
}

void ChallengeScreen::Accept() {
    Hide();
    challengeMode->SetValue(true);
    GameManager::Instance()->StartGame();
}

void ChallengeScreen::Decline() {
    Hide();
    challengeMode->SetValue(true);
    GameManager::Instance()->GameCompletePanelCloseHandler();
}

// Unlike Decline, leaves challengeMode as it is.
void ChallengeScreen::BackToLevels() {
    Hide();
    GameManager::Instance()->GameCompletePanelCloseHandler();
}

void ChallengeScreen::RegisterType() {
    engine::Reflect<ChallengeScreen>("ChallengeScreen")
        .Field("container", &ChallengeScreen::container)
        .Required()
        .Field("challengeMode", &ChallengeScreen::challengeMode)
        .Required()
        .Field("showDelay", &ChallengeScreen::showDelay)
        .Field("rewardText", &ChallengeScreen::rewardText)
        .Field("rewardPrefix", &ChallengeScreen::rewardPrefix)
        .Field("settings", &ChallengeScreen::settings)
        .Method("Show", &ChallengeScreen::Show)
        .Method("Hide", &ChallengeScreen::Hide)
        .Method("Accept", &ChallengeScreen::Accept)
        .Method("Decline", &ChallengeScreen::Decline)
        .Method("BackToLevels", &ChallengeScreen::BackToLevels);
}

}  // namespace KUI
