/*
 * Registers the world manager and its progress strip with reflection.
 */
#include "game/GameTypes.h"
#include "game/core/worlds/WorldManager.h"
#include "game/core/worlds/WorldProgressionManagerUI.h"

void RegisterWorldTypes() {
    WorldManager::RegisterType();
    WorldProgressionManagerUI::RegisterType();
}
