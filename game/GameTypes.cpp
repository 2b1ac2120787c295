#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/level_objects/LevelObjectTypes.h"
#include "game/player/PlayerTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterLevelObjectTypes();
    RegisterEconomyTypes();
}
