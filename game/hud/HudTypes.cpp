/*
 * Registers the HUD's components and the data types they use. InstantGratificationTextData and
 * UIMessagesSettings come before the components whose fields hold them.
 */
#include "game/GameTypes.h"
#include "game/hud/InstantGratificationTextData.h"
#include "game/hud/UIInstantGratification.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIMessages.h"
#include "game/hud/UIMessagesSettings.h"
#include "game/hud/UIProjectileCounter.h"

void RegisterHudTypes() {
    Korvel::GameUI::UIKillsController::RegisterType();
    Korvel::GameUI::UIProjectileCounter::RegisterType();
    InstantGratificationTextData::RegisterType();
    UIInstantGratification::RegisterType();
    UIInstantGratificationManager::RegisterType();
    UIMessagesSettings::RegisterType();
    UIMessages::RegisterType();
}
