// The gun catalogue, in a fixed order (index 0 is the starting gun).
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/GunObject.h"

class GunSet : public engine::Asset {
public:
    std::vector<GunObject*> set;

    // True when any entry has tier Average, locked or not.
    bool IsAnAvgAvailable() const;
};
