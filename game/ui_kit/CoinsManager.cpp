/*
 * Registers the coin label component for reflection by type name alone, with no fields or methods
 * exposed.
 */
#include "game/ui_kit/CoinsManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void CoinsManager::SetSettings(Coins::COLOR_CONTAINER) { NotBuiltYet("CoinsManager.SetSettings"); }

void CoinsManager::RegisterType() { engine::Reflect<CoinsManager>("CoinsManager"); }

}  // namespace KUI
