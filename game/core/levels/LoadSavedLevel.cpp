#include "game/core/levels/LoadSavedLevel.h"

#include "game/core/save/SaveManager.h"

void LoadSavedLevel::OnCreate() {
    if (levelManager) levelManager->RequestLoadLevel(SaveManager::Instance()->GetLevelProgress(0));
}
