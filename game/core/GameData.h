// Placeholder of the saved record owned by the game-flow work: the gun members only.
#pragma once
#include <vector>

#include "game/economy/ItemData.h"

class GameData {
public:
    int CurrentGun = 0;
    bool TrialMode = false;
    bool PermanentTrialGunOfferAccepted = false;
    std::vector<GunData> GunDataList;
    std::vector<int> UnlockedGunsIndexesOrderedList{0};
    int CurrentSkin = -1;
};
