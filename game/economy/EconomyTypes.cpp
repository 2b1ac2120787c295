#include "game/GameTypes.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/GunsManager.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"
#include "game/economy/TierSet.h"

void RegisterEconomyTypes() {
    TierSet::RegisterType();
    Reward::RegisterType();
    GunObject::RegisterType();
    GunSet::RegisterType();
    GunShopArray::RegisterType();
    RewardBuff::RegisterType();
    GunsManager::RegisterType();
}
