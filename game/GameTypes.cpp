#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"

void RegisterGameTypes() { RegisterCoreTypes(); }
