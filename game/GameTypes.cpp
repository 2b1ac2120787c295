#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/StubTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/level_objects/LevelObjectTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/ui_kit/UiKitTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterUiKitTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterLevelObjectTypes();
    RegisterEconomyTypes();
    // Last: a subsystem that registers its own types replaces these stand-ins.
    RegisterFlowStubTypes();
}
