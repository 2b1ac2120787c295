/*
 * Registers the kills counter and the projectile counter for reflection.
 */
#include "game/GameTypes.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIProjectileCounter.h"

void RegisterHudTypes() {
    Korvel::GameUI::UIKillsController::RegisterType();
    Korvel::GameUI::UIProjectileCounter::RegisterType();
}
