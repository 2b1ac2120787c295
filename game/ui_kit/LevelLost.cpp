/*
 * Maps a colour to one of two template paths, builds the screen and lets its manager apply the
 * colour's sprites.
 */
#include "game/ui_kit/LevelLost.h"

#include "game/ui_kit/LevelLostManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

std::string LevelLost::PathOf(COLOR color) {
    std::string file = "LevelLost";
    if (color == COLOR::TRANSPARENT) file += "Transparent";
    return kFolder + file;
}

LevelLost::LevelLost(COLOR color, engine::Transform& parent) {
    // Leaves before PathOf, which would give NULL_ the ordinary "KUI/LevelLost/LevelLost" path.
    if (color == COLOR::NULL_) return;
    if (auto* screen = BuildScreen<LevelLostManager>(PathOf(color), parent)) screen->SetSettings(color);
}

}  // namespace KUI
