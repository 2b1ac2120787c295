// Placeholder of the tuning asset owned by the game-flow work: only the fields that the level
// objects and the worlds read, with their constructor defaults.
#pragma once
#include <cstdint>

#include "engine/data/Asset.h"

class Settings : public engine::Asset {
public:
    int32_t WorldUnlockLevelCardinality = 15;     // levels per world
    int32_t WorldTimeUnlockLevelCardinality = 5;  // levels per background (time of day)
    bool OneWayPlatforms = false;                 // the player passes up through platforms
};
