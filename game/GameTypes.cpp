#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/StubTypes.h"
#include "game/core/WorldTypes.h"
#include "game/level_objects/LevelObjectTypes.h"
#include "game/ui_kit/UiKitTypes.h"

void RegisterGameTypes() {
    // First: the level objects and worlds register their full types before anything that
    // names them registers a shorter stand-in (a second registration changes nothing).
    RegisterLevelObjectTypes();
    RegisterWorldTypes();
    RegisterCoreTypes();
    RegisterUiKitTypes();
    // Last: a subsystem that registers its own types replaces these stand-ins.
    RegisterFlowStubTypes();
}
