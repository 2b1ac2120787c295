#include "game/ui_kit/GratificationsManger.h"

#include "game/core/NotBuiltYet.h"

namespace KUI {

void GratificationsManger::SetSettings(Gratifications::COLOR_GRATIFICATIONS, Gratifications::PARTICLES_GRATIFICATIONS) {
    NotBuiltYet("GratificationsManger.SetSettings");
}

}  // namespace KUI
