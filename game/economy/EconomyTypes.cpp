#include "game/GameTypes.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/signals/SharedValue.h"
#include "game/economy/ButtonGunStoreController.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/GunsManager.h"
#include "game/economy/RewardBuff.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "game/player/guns/GunBase.h"

void RegisterEconomyTypes() {
    engine::Reflect<TierSet>("TierSet").Field("gunClass", &TierSet::gunClass).Field("values", &TierSet::values);
    engine::Reflect<Reward>("Reward").Field("tag", &Reward::tag).Field("Preview", &Reward::Preview);
    engine::Reflect<GunObject>("GunObject")
        .Field("gunClass", &GunObject::gunClass)
        .Field("gunTier", &GunObject::gunTier)
        .Field("iconOn", &GunObject::iconOn)
        .Field("iconOff", &GunObject::iconOff)
        .Field("gunTemplate", &GunObject::gunTemplate)
        .Field("gunTierSet", &GunObject::gunTierSet)
        .Field("localPos", &GunObject::localPos)
        .Field("localRot", &GunObject::localRot)
        .Field("Price", &GunObject::Price)
        .Field("MaxBullets", &GunObject::MaxBullets);
    engine::Reflect<GunSet>("GunSet").Field("set", &GunSet::set);
    engine::Reflect<GunShopArray>("GunShopArray").Field("array", &GunShopArray::array);
    engine::Reflect<RewardBuff>("RewardBuff").Field("array", &RewardBuff::array);
    engine::Reflect<GunsManager>("GunsManager")
        .Field("gunSet", &GunsManager::gunSet)
        .Field("TrialGun", &GunsManager::TrialGun)
        .Field("NewShopArrayAvailable", &GunsManager::NewShopArrayAvailable)
        .Field("GunEquipped", &GunsManager::GunEquipped)
        .Field("GunShopArray", &GunsManager::GunShopArray)
        .Field("GunIndexShop", &GunsManager::GunIndexShop)
        .Field("OnHideTrial", &GunsManager::OnHideTrial)
        .Field("tierSets", &GunsManager::tierSets)
        .Field("rewardBuff", &GunsManager::rewardBuff)
        .Method("EquipLast", &GunsManager::EquipLast)
        .Method("EquipShopped", &GunsManager::EquipShopped)
        .Method("RevealGun", &GunsManager::RevealGun)
        .Method("TryGunShopProposal", &GunsManager::TryGunShopProposal)
        .Method("SetGunPrize", &GunsManager::SetGunPrize)
        .Method("EquipPrize", &GunsManager::EquipPrize)
        .Method("RequestTrialGun", &GunsManager::RequestTrialGun)
        .Method("RequestPermanentTrialGun", &GunsManager::RequestPermanentTrialGun)
        .Method("RequestUnlockGunRV", &GunsManager::RequestUnlockGunRV);
    engine::Reflect<Skin>("Skin").Field("sprite", &Skin::sprite);
    engine::Reflect<SkinSet>("SkinSet").Field("set", &SkinSet::set);
    engine::Reflect<SkinManager>("SkinManager").Field("skinSet", &SkinManager::skinSet);
    engine::Reflect<ButtonGunStoreController>("ButtonGunStoreController");
}
