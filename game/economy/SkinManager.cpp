#include "game/economy/SkinManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"
#include "game/core/save/SaveManager.h"

void SkinManager::OnCreate() {
    if (skinSet) SaveManager::Instance()->MendSkinIndices(SkinsInSet());
}

int SkinManager::LastRevealedIndex() const { return SaveManager::Instance()->gameData->LastRevealedSkinIndex; }

void SkinManager::AddUnlockPercentage(float) { NotBuiltYet("SkinManager.AddUnlockPercentage"); }

void SkinManager::DressSkin(int) { NotBuiltYet("SkinManager.DressSkin"); }

void SkinManager::RegisterType() {
    engine::Reflect<SkinManager>("SkinManager").Field("skinSet", &SkinManager::skinSet);
}
