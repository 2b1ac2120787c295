/*
 * Shows or hides a popup container, at once or after a delay run as a routine. pendingShow_ holds
 * the waiting routine, so a new Show can restart the wait and Hide can cancel it. Accept and
 * Decline both take the popup down and start the game; Accept also turns on the shared challenge
 * flag.
 */
#include "game/ui_kit/ChallengeScreen.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/SharedValue.h"

namespace KUI {

void ChallengeScreen::OnCreate() { Hide(); }

bool ChallengeScreen::shown() const { return container->activeSelf(); }

void ChallengeScreen::Show() {
    if (showDelay > 0) {
        // Only one wait is kept: with showDelay 2, calls at 0 s and 1 s open the popup once, at 3
        // s.
        if (pendingShow_.IsValid()) StopRoutine(pendingShow_);
        pendingShow_ = StartRoutine(ShowAfterDelay());
        return;
    }
    container->SetActive(true);
}

engine::Routine ChallengeScreen::ShowAfterDelay() {
    co_await engine::WaitSeconds(showDelay);
    // The wait is over, so the handle is cleared and a later Hide has no routine to stop.
    pendingShow_ = {};
    container->SetActive(true);
}

void ChallengeScreen::Hide() {
    if (pendingShow_.IsValid()) StopRoutine(pendingShow_);
    pendingShow_ = {};
    container->SetActive(false);
}

void ChallengeScreen::Accept() {
    Hide();
    // Set before StartGame, so code that runs during the start already sees challenge mode on.
    challengeMode->SetValue(true);
    GameManager::Instance()->StartGame();
}

void ChallengeScreen::Decline() {
    Hide();
    GameManager::Instance()->StartGame();
}

void ChallengeScreen::RegisterType() {
    engine::Reflect<ChallengeScreen>("ChallengeScreen")
        .Field("container", &ChallengeScreen::container)
        .Required()
        .Field("challengeMode", &ChallengeScreen::challengeMode)
        .Required()
        .Field("showDelay", &ChallengeScreen::showDelay)
        .Method("Show", &ChallengeScreen::Show)
        .Method("Hide", &ChallengeScreen::Hide)
        .Method("Accept", &ChallengeScreen::Accept)
        .Method("Decline", &ChallengeScreen::Decline);
}

}  // namespace KUI
