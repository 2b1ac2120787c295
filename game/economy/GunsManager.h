// The gun catalogue's manager. Only the members the game flow uses are here; equipping and
// the shop rotation are built with the economy.
#pragma once

#include "game/core/BoolSignal.h"
#include "game/core/Singleton.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"

class GunsManager : public Singleton<GunsManager> {
public:
    GunSet* gunSet = nullptr;
    GunObject* TrialGun = nullptr;
    BoolSignal* NewShopArrayAvailable = nullptr;  // after each shop proposal: whether a slot is filled
    GunObject* LastGun = nullptr;                 // the gun to return to when the trial ends

    // GameData.TrialMode (writing does not save).
    bool TrialMode() const;
    void SetTrialMode(bool on);
    bool isTryGunUnlocked() const;
    void Equip(GunObject* gun, bool once);
    // The shop step of a won level: proposes guns every ShowShopEveryNLevels levels.
    void TryGunShopProposal();
};
