// Counts killed enemies against the level's target; MatchWon is the win condition.
#pragma once

#include <cstdint>

#include "game/core/Singleton.h"

class ScoreManager : public Singleton<ScoreManager> {
public:
    int32_t _target = 0;
    int32_t _current = 0;

    // Also tells the kills counter.
    void SetTarget(int val);
    void SetCurrent(int val) { _current = val; }
    // Also tells the kills counter; each enemy death adds 1.
    void AddToCurrent(int val);
    int Current() const { return _current; }
    int Target() const { return _target; }
    bool MatchWon() const { return _current >= _target; }

    static void RegisterType();
};
