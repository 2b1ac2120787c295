/*
 * Builds the coin label screen under the given parent when coins are granted, then passes the
 * container colour to its component.
 */
#include "game/ui_kit/Coins.h"

#include "game/ui_kit/CoinsManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

Coins::Coins(LevelComplete::COINS coins, COLOR_CONTAINER colorContainer, engine::Transform& parent) {
    if (coins != LevelComplete::COINS::YES) return;
    if (auto* label = BuildScreen<CoinsManager>(kPath, parent)) label->SetSettings(colorContainer);
}

}  // namespace KUI
