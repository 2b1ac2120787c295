#include "game/GameTypes.h"
#include "game/economy/ButtonGunStoreController.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/GunsManager.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "game/economy/TierSet.h"
#include "game/economy/UITrial.h"
#include "game/economy/WeaponRoomManager.h"

void RegisterEconomyTypes() {
    TierSet::RegisterType();
    Reward::RegisterType();
    GunObject::RegisterType();
    GunSet::RegisterType();
    GunShopArray::RegisterType();
    RewardBuff::RegisterType();
    GunsManager::RegisterType();
    Skin::RegisterType();
    SkinSet::RegisterType();
    SkinManager::RegisterType();
    ButtonGunStoreController::RegisterType();
    UITrial::RegisterType();
    WeaponRoomManager::RegisterType();
}
