#include "game/economy/GunsManager.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/NotBuiltYet.h"
#include "game/core/SaveManager.h"

bool GunsManager::TrialMode() const { return SaveManager::Instance()->gameData->TrialMode; }
void GunsManager::SetTrialMode(bool on) { SaveManager::Instance()->gameData->TrialMode = on; }

bool GunsManager::isTryGunUnlocked() const {
    NotBuiltYet("GunsManager.isTryGunUnlocked");
    return false;
}

void GunsManager::Equip(GunObject*, bool) { NotBuiltYet("GunsManager.Equip"); }

void GunsManager::TryGunShopProposal() {
    const Settings* settings = GameManager::Instance()->settings;
    int period = settings ? settings->ShowShopEveryNLevels : 0;
    bool shopLevel = period != 0 && (LevelManager::Instance()->Current() + 1) % period == 0;
    if (!shopLevel) {
        if (NewShopArrayAvailable) NewShopArrayAvailable->Raise(false);
        return;
    }
    NotBuiltYet("GunsManager.TryGunShopProposal");
}
