/*
 * Builds the gratification screen under the given parent unless the colour is NULL_, then hands
 * the colour and particle choice to the component if BuildScreen returned one.
 */
#include "game/ui_kit/Gratifications.h"

#include "game/ui_kit/GratificationsManger.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

Gratifications::Gratifications(COLOR_GRATIFICATIONS color, PARTICLES_GRATIFICATIONS particles,
                               engine::Transform& parent) {
    if (color == COLOR_GRATIFICATIONS::NULL_) return;
    if (auto* banners = BuildScreen<GratificationsManger>(kPath, parent)) banners->SetSettings(color, particles);
}

}  // namespace KUI
