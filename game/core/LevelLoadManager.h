// Placeholder of the level loader owned by the game-flow work: the slot raised after a level
// layout has been loaded.
#pragma once
#include "engine/core/Slot.h"

namespace Korvel::LevelManagement {
class LevelLoadManager {
public:
    static inline engine::Slot<> OnLevelLoaded;
};
}  // namespace Korvel::LevelManagement
