// Placeholder of the level progression owned by the game-flow work: the current level number
// that the worlds read.
#pragma once
#include "game/core/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
public:
    int current = 0;  // level number counted from 0 (unbounded)
    int Current() const { return current; }
};
