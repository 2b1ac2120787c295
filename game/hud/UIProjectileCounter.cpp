/*
 * Registers the type by name alone, with no fields bound.
 */
#include "game/hud/UIProjectileCounter.h"

#include "engine/data/Reflect.h"

namespace Korvel::GameUI {

void UIProjectileCounter::RegisterType() { engine::Reflect<UIProjectileCounter>("UIProjectileCounter"); }

}  // namespace Korvel::GameUI
