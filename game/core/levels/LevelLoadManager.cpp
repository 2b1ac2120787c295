/*
 * Registers the current level number for reflection; loading itself is left to derived classes.
 */
#include "game/core/levels/LevelLoadManager.h"

#include "engine/data/Reflect.h"

namespace Korvel::LevelManagement {

void LevelLoadManager::RegisterType() {
    engine::Reflect<LevelLoadManager>("LevelLoadManager").Field("currLevelIndex", &LevelLoadManager::currLevelIndex);
}

}  // namespace Korvel::LevelManagement
