/*
 * Registers the pause menu component under its name; Initialize ignores its arguments and only
 * calls NotBuiltYet.
 */
#include "game/ui_kit/PauseManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void PauseManager::Initialize(Pause::MENU_COLOR, bool) { NotBuiltYet("PauseManager.Initialize"); }

void PauseManager::RegisterType() { engine::Reflect<PauseManager>("PauseManager"); }

}  // namespace KUI
