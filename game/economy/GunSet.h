// GunSet: the gun catalogue in its fixed order; index 0 is the starting gun.
#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/GunObject.h"

class GunSet : public engine::Asset {
public:
    static void RegisterType();

    std::vector<GunObject*> set;

    // First index whose entry equals gun, or -1.
    int IndexByGun(const GunObject* gun) const {
        if (!gun) return -1;
        for (size_t i = 0; i < set.size(); ++i)
            if (set[i] && set[i]->Equals(*gun)) return int(i);
        return -1;
    }
    // Any entry of tier Average, locked or not.
    bool IsAnAvgAvailable() const {
        for (const GunObject* g : set)
            if (g && g->gunTier == Guns::GunTier::Average) return true;
        return false;
    }
};
