#include "game/ui_kit/PauseManager.h"

#include "game/core/NotBuiltYet.h"

namespace KUI {

void PauseManager::Initialize(Pause::MENU_COLOR, bool) { NotBuiltYet("PauseManager.Initialize"); }

}  // namespace KUI
