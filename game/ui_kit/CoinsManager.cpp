#include "game/ui_kit/CoinsManager.h"

#include "game/core/NotBuiltYet.h"

namespace KUI {

void CoinsManager::SetSettings(Coins::COLOR_CONTAINER) { NotBuiltYet("CoinsManager.SetSettings"); }

}  // namespace KUI
