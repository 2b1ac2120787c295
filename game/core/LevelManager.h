// Placeholder of the level progression owned by the game-flow work.
#pragma once
#include "game/core/Singleton.h"

namespace Korvel::LevelManagement {
class LevelManager : public Singleton<LevelManager> {
public:
    int current = 0;  // level index counted from 0
    int Current() const { return current; }
};
}  // namespace Korvel::LevelManagement
