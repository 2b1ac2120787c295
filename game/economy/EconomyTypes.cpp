/*
 * Gathers the reflection registration of the economy's assets, components and UI types into one
 * call. Each type describes its own fields and methods in its RegisterType, and this function only
 * runs them one after another. A new economy type needs its own line here to be registered along
 * with the others.
 */
#include "game/GameTypes.h"
#include "game/economy/ButtonGunStoreController.h"
#include "game/economy/DressingRoomManager.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/GunsManager.h"
#include "game/economy/Prop.h"
#include "game/economy/PrizeManager.h"
#include "game/economy/PrizeManagerSettings.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "game/economy/TierSet.h"
#include "game/economy/ui/UIGunItem.h"
#include "game/economy/ui/UIGunShop.h"
#include "game/economy/ui/UIGunShopItem.h"
#include "game/economy/ui/UIGunsCollection.h"
#include "game/economy/UIPrize.h"
#include "game/economy/UITrial.h"
#include "game/economy/WeaponRoomManager.h"

void RegisterEconomyTypes() {
    // TierSet comes before GunObject, which holds one by value, and GunObject before GunSet and
    // GunShopArray, which point to it.
    TierSet::RegisterType();
    Korvel::PrizeManagement::Reward::RegisterType();
    GunObject::RegisterType();
    GunSet::RegisterType();
    GunShopArray::RegisterType();
    RewardBuff::RegisterType();
    GunsManager::RegisterType();
    Prop::RegisterType();
    Skin::RegisterType();
    SkinSet::RegisterType();
    SkinManager::RegisterType();
    DressingRoomManager::RegisterType();
    ButtonGunStoreController::RegisterType();
    UIGunItem::RegisterType();
    UIGunsCollection::RegisterType();
    UIGunShopItem::RegisterType();
    UIGunShop::RegisterType();
    Korvel::PrizeManagement::PrizeManagerSettings::RegisterType();
    Korvel::PrizeManagement::PrizeManager::RegisterType();
    UIPrize::RegisterType();
    UITrial::RegisterType();
    WeaponRoomManager::RegisterType();
}
