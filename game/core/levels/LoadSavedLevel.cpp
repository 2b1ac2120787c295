#include "game/core/levels/LoadSavedLevel.h"

#include "engine/data/Reflect.h"
#include "game/core/save/SaveManager.h"

// Registers the loader as a required field, which is why OnCreate can use levelManager without a
// null test.
void LoadSavedLevel::RegisterType() {
    engine::Reflect<LoadSavedLevel>("LoadSavedLevel").Field("levelManager", &LoadSavedLevel::levelManager).Required();
}

void LoadSavedLevel::OnCreate() { levelManager->RequestLoadLevel(SaveManager::Instance()->GetLevelProgress(0)); }
