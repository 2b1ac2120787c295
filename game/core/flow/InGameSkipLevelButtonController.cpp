/*
 * Brings the skip button in after a delay and takes it out again, driven by the game's start and
 * end signals. A start signal launches a routine that waits out the intro and the menu, then the
 * configured delay, and shows the button if play is still on. The end signal stops that routine
 * and hides a button already shown. The routine handle and _showed carry the state between these
 * calls, and a click is passed on to GameManager.
 */
#include "game/core/flow/InGameSkipLevelButtonController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/services/KanalyticsManager.h"

void InGameSkipLevelButtonController::RegisterType() {
    using C = InGameSkipLevelButtonController;
    engine::Reflect<C>("InGameSkipLevelButtonController")
        .Field("button", &C::button)
        .Required()
        .Method("Show", &C::Show)
        .Method("Hide", &C::Hide)
        .Method("GameStartedHandler", &C::GameStartedHandler)
        .Method("GameEndedHandler", &C::GameEndedHandler);
}

void InGameSkipLevelButtonController::OnCreate() { _anim = sceneObject()->Get<engine::Animator>(); }

void InGameSkipLevelButtonController::OnEnable() {
    // Hide only plays the exit animation and leaves the button object active, so enabling starts
    // again from an inactive button and a matching _showed.
    if (button) button->sceneObject()->SetActive(false);
    _showed = false;
}

void InGameSkipLevelButtonController::OnStart() {
    if (button) button->clicked.Add(this, &InGameSkipLevelButtonController::OnClicked);
}

void InGameSkipLevelButtonController::OnClicked() { GameManager::Instance()->RequestInGameSkipLevel(); }

// Not in a challenge: a skip there would replay the same challenge, since the challenge index
// moves on only when the challenge ends on its own screens.
void InGameSkipLevelButtonController::GameStartedHandler() {
    if (LevelManager::Instance()->Current() < kFirstLevel || GameManager::Instance()->InChallengeMode()) return;
    // A second start signal replaces the waiting routine, so two of them can't both show the
    // button and report it twice.
    StopAppearing();
    engine::SceneObject* parent = button ? button->sceneObject()->parent() : nullptr;
    if (parent && parent->activeInHierarchy()) appearingRoutine = StartRoutine(AppearingRoutine());
}

engine::Routine InGameSkipLevelButtonController::AppearingRoutine() {
    using Status = GameManager::Status;
    GameManager* game = GameManager::Instance();
    while (game->status == Status::PreIntro || game->status == Status::MainMenu) co_await engine::NextFrame();
    // The delay counts from the end of the intro and menu, not from the start signal; without
    // settings it is 0.
    co_await engine::WaitSeconds(game->settings ? game->settings->InGameSkipButtonSeconds : 0);
    // Cleared before Show, as the waiting is over and StopAppearing must not stop a routine that
    // is about to finish.
    appearingRoutine = {};
    // The level may have been won or lost during the delay.
    if (game->status == Status::Playing) Show();
}

void InGameSkipLevelButtonController::StopAppearing() {
    if (appearingRoutine.IsValid()) StopRoutine(appearingRoutine);
    appearingRoutine = {};
}

void InGameSkipLevelButtonController::Show() {
    button->sceneObject()->SetActive(true);
    if (_anim) {
        // A trigger not yet consumed stays set in the animator, so a leftover exit would send the
        // button out again right after it enters. Hide clears the enter trigger for the same
        // reason.
        _anim->ResetTrigger(kExitTrigger);
        _anim->SetTrigger(kEnterTrigger);
    }
    _showed = true;
    Korvel::Analytics::KanalyticsManager::OnDesigEvent.Raise("Rewarded:InGameSkip:Suggested:Level_" +
                                                             std::to_string(LevelManager::Instance()->Current()));
}

void InGameSkipLevelButtonController::Hide() {
    if (_anim) {
        _anim->ResetTrigger(kEnterTrigger);
        _anim->SetTrigger(kExitTrigger);
    }
    _showed = false;
}

void InGameSkipLevelButtonController::GameEndedHandler() {
    StopAppearing();
    if (_showed) Hide();
}
