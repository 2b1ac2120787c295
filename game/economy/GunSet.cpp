#include "game/economy/GunSet.h"

bool GunSet::IsAnAvgAvailable() const {
    for (const GunObject* g : set)
        if (g && g->gunTier == Guns::GunTier::Average) return true;
    return false;
}
