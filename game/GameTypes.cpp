#include "game/GameTypes.h"

#include "game/economy/EconomyTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/level_objects/LevelObjectTypes.h"
#include "game/player/PlayerTypes.h"

void RegisterGameTypes() {
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterLevelObjectTypes();
    RegisterEconomyTypes();
}
