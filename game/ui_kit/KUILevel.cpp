/*
 * Builds the level label screen under the given parent and passes it the chosen colour, or does
 * nothing for NULL_.
 */
#include "game/ui_kit/KUILevel.h"

#include "game/ui_kit/KUILevelManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

KUILevel::KUILevel(COLOR_LEVEL colorLevel, engine::Transform& parent) {
    if (colorLevel == COLOR_LEVEL::NULL_) return;
    if (auto* label = BuildScreen<KUILevelManager>(kPath, parent)) label->SetSettings(colorLevel);
}

}  // namespace KUI
