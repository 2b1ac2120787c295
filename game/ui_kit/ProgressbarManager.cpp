/*
 * Registers the component shared by rounded and squared bars; SetSettings ignores its colours and
 * only calls NotBuiltYet.
 */
#include "game/ui_kit/ProgressbarManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void ProgressbarManager::SetSettings(Progressbar::COLOR_BAR, Progressbar::COLOR_BASE) {
    NotBuiltYet("ProgressbarManager.SetSettings");
}

void ProgressbarManager::RegisterType() { engine::Reflect<ProgressbarManager>("ProgressbarManager"); }

}  // namespace KUI
