#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIProjectileCounter.h"

void RegisterHudTypes() {
    using engine::Reflect;
    Reflect<Korvel::GameUI::UIKillsController>("UIKillsController");
    Reflect<Korvel::GameUI::UIProjectileCounter>("UIProjectileCounter");
}
