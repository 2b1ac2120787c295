#include "game/level_objects/SawController.h"

#include "game/core/NotBuiltYet.h"

void SawController::SetBloodOn(bool) { NotBuiltYet("SawController.SetBloodOn"); }
