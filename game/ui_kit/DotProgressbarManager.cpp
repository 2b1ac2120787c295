#include "game/ui_kit/DotProgressbarManager.h"

#include "game/core/NotBuiltYet.h"

namespace KUI {

void DotProgressbarManager::SetSettings(Progressbar::COLOR_DOTTED) { NotBuiltYet("DotProgressbarManager.SetSettings"); }

}  // namespace KUI
