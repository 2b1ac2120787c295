#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/StubTypes.h"
#include "game/core/WorldTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/level_objects/LevelObjectTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/ui_kit/UiKitTypes.h"

void RegisterGameTypes() {
    // First: subsystems register their full types before anything that names them registers a
    // shorter stand-in (a second registration changes nothing).
    RegisterLevelObjectTypes();
    RegisterWorldTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterEconomyTypes();
    RegisterCoreTypes();
    RegisterUiKitTypes();
    // Last: stand-ins of the subsystems not built yet.
    RegisterFlowStubTypes();
}
