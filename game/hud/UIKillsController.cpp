/*
 * Registers the type by name alone, with no fields bound.
 */
#include "game/hud/UIKillsController.h"

#include "engine/data/Reflect.h"

namespace Korvel::GameUI {

void UIKillsController::RegisterType() { engine::Reflect<UIKillsController>("UIKillsController"); }

}  // namespace Korvel::GameUI
