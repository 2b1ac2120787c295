/*
 * Registers the banner screen's component for reflection. The registered string repeats the
 * class's own spelling, so the two have to be changed together.
 */
#include "game/ui_kit/GratificationsManger.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace KUI {

void GratificationsManger::SetSettings(Gratifications::COLOR_GRATIFICATIONS, Gratifications::PARTICLES_GRATIFICATIONS) {
    NotBuiltYet("GratificationsManger.SetSettings");
}

void GratificationsManger::RegisterType() { engine::Reflect<GratificationsManger>("GratificationsManger"); }

}  // namespace KUI
