#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/WorldTypes.h"
#include "game/level_objects/LevelObjectTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterLevelObjectTypes();
    RegisterWorldTypes();
}
