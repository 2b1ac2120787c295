// A tier record carried by the gun catalogue; the game logic reads neither field.
#pragma once
#include <vector>

#include "game/player/guns/GunBase.h"

struct TierSet {
    static void RegisterType();

    Guns::GunClass gunClass = Guns::GunClass::Pistol;
    std::vector<int> values;
};
