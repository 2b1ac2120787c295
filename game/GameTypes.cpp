#include "game/GameTypes.h"

// A base is registered before the types that name it in Base<>, and a type registered twice
// keeps its first registration, so a module's full registrations come before any shorter one.
void RegisterGameTypes() {
    RegisterLevelObjectTypes();
    RegisterWorldTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterEconomyTypes();
    RegisterCoreTypes();
    RegisterUiKitTypes();
    // Nothing before names a service or hud type as its base.
    RegisterServiceTypes();
    RegisterHudTypes();
    RegisterDebugTypes();
}
