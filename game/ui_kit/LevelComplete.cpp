/*
 * Turns a colour choice into a template path, builds the screen under the given parent and passes
 * all three choices to its manager; a screen that could not be built is skipped.
 */
#include "game/ui_kit/LevelComplete.h"

#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

std::string LevelComplete::PathOf(COLOR color) {
    std::string file = "LevelCompleted";
    // TRANSPARENT gives "KUI/LevelCompleted/LevelCompletedNoPanel"; the other colours share
    // "KUI/LevelCompleted/LevelCompleted" and differ by the sprites SetSettings picks.
    if (color == COLOR::TRANSPARENT) file += "NoPanel";
    return kFolder + file;
}

LevelComplete::LevelComplete(COLOR color, COINS coins, STARS stars, engine::Transform& parent) {
    if (auto* screen = BuildScreen<LevelCompleteManager>(PathOf(color), parent))
        screen->SetSettings(coins, color, stars);
}

}  // namespace KUI
