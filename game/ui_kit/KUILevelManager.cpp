/*
 * Registers the level label's component for reflection under its class name, with no fields or
 * methods exposed.
 */
#include "game/ui_kit/KUILevelManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void KUILevelManager::SetSettings(KUILevel::COLOR_LEVEL) { NotBuiltYet("KUILevelManager.SetSettings"); }

void KUILevelManager::RegisterType() { engine::Reflect<KUILevelManager>("KUILevelManager"); }

}  // namespace KUI
