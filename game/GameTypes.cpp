#include "game/GameTypes.h"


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
    RegisterServiceTypes();
    RegisterHudTypes();
}
