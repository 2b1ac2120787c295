#include "game/ui_kit/KUILevelManager.h"

#include "game/core/NotBuiltYet.h"

namespace KUI {

void KUILevelManager::SetSettings(KUILevel::COLOR_LEVEL) { NotBuiltYet("KUILevelManager.SetSettings"); }

}  // namespace KUI
