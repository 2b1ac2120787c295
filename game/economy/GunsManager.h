// GunsManager: the gun catalogue and which guns are unlocked; equips the chosen gun into the
// player's right hand, proposes three locked guns after a level (rotating through each
// tier), draws the prize gun and runs the trial gun.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/Singleton.h"
#include "game/economy/TierSet.h"

class BoolSignal;
class GameSignal;
class GunObject;
class GunSet;
class GunShopArray;
class IntSignal;
class PlayerController;
class RewardBuff;
class SharedInt;
class GameData;
namespace Guns {
enum class GunTier : int32_t;
}

class GunsManager : public Singleton<GunsManager> {
public:
    static void RegisterType();

    GunSet* gunSet = nullptr;
    GunObject* TrialGun = nullptr;
    BoolSignal* NewShopArrayAvailable = nullptr;
    IntSignal* GunEquipped = nullptr;  // raised with MaxBullets when an equip finishes
    ::GunShopArray* GunShopArray = nullptr;
    SharedInt* GunIndexShop = nullptr;  // catalogue index chosen in the shop screen
    GameSignal* OnHideTrial = nullptr;
    std::vector<TierSet> tierSets;
    RewardBuff* rewardBuff = nullptr;
    int lastPrizeIndex = -1;
    GunObject* LastGun = nullptr;  // gun to return to when the trial ends; memory only
    engine::RoutineHandle equipRoutine;
    int last_cheap_index = -1, last_avg_index = -1, last_premium_index = -1;
    int max_cheap_index = -1, max_avg_index = -1, max_premium_index = -1;

    GunObject* Current() const;
    bool TrialMode() const;
    void SetTrialMode(bool on);
    bool isTryGunUnlocked() const;
    bool AvgGunsAvailable() const;
    int IndexByGun(const GunObject* gun) const;
    void Equip(GunObject* gun, bool once);
    void EquipLast();
    void EquipShopped();
    void UnlockGun(int index);
    void RevealGun(int index);
    void TryGunShopProposal();
    void SetGunPrize();
    void EquipPrize();
    void RequestTrialGun();
    void RequestPermanentTrialGun();
    void RequestUnlockGunRV();
    void SetTrialModeActive(bool on);
    void ComputeMaxIndexes();
    bool IsEquipping() const;

    void OnCreate() override;
    void OnDisable() override;

private:
    static GameData& Data();
    engine::Routine EquipRoutine(GunObject* gun, bool once);
    void StopEquip();
    int NextLocked(Guns::GunTier tier, int after) const;
    bool IsUnlocked(int index) const;
    engine::Ref<PlayerController> equipper_;  // whose routine runs the equip
};
