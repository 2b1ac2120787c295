/*
 * Builds the score label screen under the given parent for ON, and passes it no settings.
 */
#include "game/ui_kit/KUIScore.h"

#include "game/ui_kit/KUIScoreManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

KUIScore::KUIScore(TYPE type, engine::Transform& parent) {
    if (type == TYPE::ON) BuildScreen<KUIScoreManager>(kPath, parent);
}

}  // namespace KUI
