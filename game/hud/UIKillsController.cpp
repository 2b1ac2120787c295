/*
 * Shows the kill count and the level's total, and plays the counter's animation. It listens to two
 * static slots while enabled: Initialized sets the total and restarts the count, and Killed then
 * raises it one at a time.
 */
#include "game/hud/UIKillsController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace Korvel::GameUI {

void UIKillsController::RegisterType() {
    using C = UIKillsController;
    engine::Reflect<C>("UIKillsController")
        .Field("counterAnimator", &C::counterAnimator)
        .Field("txtCounter", &C::txtCounter)
        .Required()
        .Field("txtTotalEnemies", &C::txtTotalEnemies)
        .Required();
}

void UIKillsController::OnEnable() {
    OnInitialize.Add(this, &UIKillsController::Initialized);
    OnKilled.Add(this, &UIKillsController::Killed);
}

// The slots are static and outlive the component, so each Add in OnEnable needs its matching
// Remove here.
void UIKillsController::OnDisable() {
    OnInitialize.Remove(this, &UIKillsController::Initialized);
    OnKilled.Remove(this, &UIKillsController::Killed);
}

void UIKillsController::Initialized(int total) {
    kills = 0;
    totalEnemies = total;
    if (txtCounter) txtCounter->text = std::to_string(kills);
    if (txtTotalEnemies) txtTotalEnemies->text = std::to_string(total);
    if (counterAnimator) counterAnimator->SetTrigger("idle");
}

// A kill counted twice must not push the label past the level's total.
void UIKillsController::Killed() {
    // totalEnemies is 0 until Initialized runs, so kills reported before that are ignored too.
    // With a total of 3, a fourth call changes nothing and plays no animation.
    if (kills >= totalEnemies) return;
    ++kills;
    if (txtCounter) txtCounter->text = std::to_string(kills);
    if (counterAnimator) counterAnimator->SetTrigger("kill");
}

}  // namespace Korvel::GameUI
