/*
 * Requests the saved level at creation, provided a levelManager is set.
 */
#include "game/core/LoadSavedLevel.h"

#include "game/core/SaveManager.h"

void LoadSavedLevel::OnCreate() {
    if (levelManager) levelManager->RequestLoadLevel(SaveManager::Instance()->GetLevelProgress(0));
}
