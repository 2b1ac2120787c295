#include "game/economy/SkinManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"
#include "game/core/save/SaveManager.h"

int SkinManager::LastRevealedIndex() const { return SaveManager::Instance()->gameData->LastRevealedSkinIndex; }

void SkinManager::AddUnlockPercentage(float) { NotBuiltYet("SkinManager.AddUnlockPercentage"); }

void SkinManager::UnlockSkin(int index) {
    SaveManager* save = SaveManager::Instance();
    std::vector<SkinData>& entries = save->gameData->SkinDataList;
    if (index < 0 || size_t(index) >= entries.size()) return;
    entries[size_t(index)].Unlocked = true;
    save->Save();
}

void SkinManager::DressSkin(int) { NotBuiltYet("SkinManager.DressSkin"); }

void SkinManager::RegisterType() {
    engine::Reflect<SkinManager>("SkinManager").Field("skinSet", &SkinManager::skinSet);
}
