#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/StubTypes.h"
#include "game/ui_kit/UiKitTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterUiKitTypes();
    // Last: a subsystem that registers its own types replaces these stand-ins.
    RegisterFlowStubTypes();
}
