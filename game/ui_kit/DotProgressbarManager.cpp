/*
 * Registers the dotted bar's component for reflection under its class name, with no fields or
 * methods exposed to data.
 */
#include "game/ui_kit/DotProgressbarManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void DotProgressbarManager::SetSettings(Progressbar::COLOR_DOTTED) { NotBuiltYet("DotProgressbarManager.SetSettings"); }

void DotProgressbarManager::RegisterType() { engine::Reflect<DotProgressbarManager>("DotProgressbarManager"); }

}  // namespace KUI
