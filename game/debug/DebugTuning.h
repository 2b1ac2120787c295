// The tuning asset the debug panel's switches and slider write in memory: the running game's,
// none outside a game (the demo scene).
#pragma once

#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"

namespace Korvel {

inline Settings* DebugTuningAsset() {
    GameManager* game = GameManager::InstanceOrNull();
    return game ? game->settings : nullptr;
}

}  // namespace Korvel
