// One first try at a level from a fresh save, as the balance report counts it.
#pragma once

#include <cstdint>
#include <string>

struct LevelRun {
    bool challenge = false;
    int level = 0;  // normal level number, or challenge index
    uint64_t seed = 0;
    bool finished = false;  // false: neither won nor lost within the time allowed
    bool won = false;
    int shots = 0;
    double seconds = 0;  // game time from the level's set-up to the win or the death
    int magazine = 0;    // bullets of the gun the level was played with
    std::string cause;   // what killed the player on a loss (DeathCauseWatch); empty otherwise
};
