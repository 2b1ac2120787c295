/*
 * Shows and hides the overlay on the hub's two tutorial actions and turns a touch into a hide. A
 * touch does not close the overlay directly: it raises TutorialHideAction, at once or from a
 * routine when the guard time ends, and the handlers subscribed here do the closing. Show and Hide
 * set isShowing, and SetObjectActivationState then applies it to the objects, so it has to run
 * after them.
 */
#include "game/ui_kit/TutorialManager.h"

#include "engine/data/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/services/PrintMachineHandler.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {
namespace {

using Type = PrintMachineHandler::TYPE;
using Colour = PrintMachineHandler::COLOR;

}  // namespace

void TutorialManager::OnEnable() {
    KUIActions::TutorialShowAction.Add(this, &TutorialManager::Show);
    KUIActions::TutorialShowAction.Add(this, &TutorialManager::SetObjectActivationState);
    KUIActions::TutorialHideAction.Add(this, &TutorialManager::Hide);
    KUIActions::TutorialHideAction.Add(this, &TutorialManager::SetObjectActivationState);
    const auto& children = sceneObject()->children();
    // The objects are found by position, not by name: the first child, then that child's first
    // child. Reordering them in the scene changes what is picked; a missing one leaves null, which
    // later uses check for.
    tutorialContainer = children.empty() ? nullptr : children.front().get();
    engine::SceneObject* touchArea = tutorialContainer && !tutorialContainer->children().empty()
                                         ? tutorialContainer->children().front().get()
                                         : nullptr;
    buttonBackGround = touchArea ? touchArea->Get<engine::Button>() : nullptr;
    // The engine's button has no data-wired click list, so the touch area is bound here.
    if (buttonBackGround) buttonBackGround->clicked.Add(this, &TutorialManager::UserIterationTrigged);
}

void TutorialManager::OnDisable() {
    KUIActions::TutorialShowAction.Remove(this, &TutorialManager::Show);
    KUIActions::TutorialShowAction.Remove(this, &TutorialManager::SetObjectActivationState);
    KUIActions::TutorialHideAction.Remove(this, &TutorialManager::Hide);
    KUIActions::TutorialHideAction.Remove(this, &TutorialManager::SetObjectActivationState);
    if (buttonBackGround) buttonBackGround->clicked.Remove(this, &TutorialManager::UserIterationTrigged);
    // Keeps a hide still waiting out the guard time from being raised by a disabled overlay.
    StopRoutine(scheduledHide);
}

void TutorialManager::Show() {
    PrintMachineHandler::Print("KUI:ACTION:TUTORIAL:show", Type::DEBUG, Colour::NULL_);
    isShowing = true;
    // Unscaled time matches WaitRealSeconds below, so the guard runs on when game time is slowed
    // or stopped.
    timeWhenShowIsCalled = engine::Time::unscaledTime();
    if (buttonBackGround) buttonBackGround->sceneObject()->SetActive(true);
    if (tutorialContainer) tutorialContainer->SetActive(true);
    triggeredHide = false;
}

void TutorialManager::Hide() {
    PrintMachineHandler::Print("KUI:ACTION:TUTORIAL:hide", Type::DEBUG, Colour::NULL_);
    isShowing = false;
}

void TutorialManager::SetObjectActivationState() {
    if (buttonBackGround) buttonBackGround->sceneObject()->SetActive(isShowing);
    if (tutorialContainer) tutorialContainer->SetActive(isShowing);
}

// With a guard of 1 s, a show at 10.0 and a touch at 10.25, the wait is 10.0 + 1 - 10.25 = 0.75 s
// and the hide comes at 11.0. A touch at or after the end of the guard hides at once, as does any
// touch with the default guard of 0.
void TutorialManager::UserIterationTrigged() {
    if (triggeredHide) return;
    // Set before anything is raised or scheduled, so further touches are ignored until the next
    // Show clears it.
    triggeredHide = true;
    float now = engine::Time::unscaledTime();
    if (now - timeWhenShowIsCalled < timeNotInteractable) {
        StopRoutine(scheduledHide);
        scheduledHide = StartRoutine(ScheduleHideTutorial(timeWhenShowIsCalled + timeNotInteractable - now));
        PrintMachineHandler::Print("KUI:TUTORIAL:hide cannot call", Type::DEBUG, Colour::RED);
    } else {
        HideTutorial();
    }
    PrintMachineHandler::Print("KUI:TUTORIAL:user interacted", Type::DEBUG, Colour::NULL_);
}

void TutorialManager::HideTutorial() { KUIActions::TutorialHideAction.Raise(); }

engine::Routine TutorialManager::ScheduleHideTutorial(float time) {
    co_await engine::WaitRealSeconds(time);
    HideTutorial();
}

void TutorialManager::RegisterType() {
    // The container and the button are not registered, as OnEnable looks them up itself.
    engine::Reflect<TutorialManager>("TutorialManager")
        .Field("timeNotInteractable", &TutorialManager::timeNotInteractable)
        .Method("UserIterationTrigged", &TutorialManager::UserIterationTrigged)
        .Method("HideTutorial", &TutorialManager::HideTutorial);
}

}  // namespace KUI
