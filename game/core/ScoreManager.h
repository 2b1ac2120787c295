// Placeholder of the kill counter owned by the game-flow work.
#pragma once
#include "game/core/Singleton.h"

class ScoreManager : public Singleton<ScoreManager> {
public:
    int current = 0;
    void AddToCurrent(int amount) { current += amount; }
};
