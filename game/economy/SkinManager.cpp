#include "game/economy/SkinManager.h"

#include "game/core/NotBuiltYet.h"
#include "game/core/save/SaveManager.h"

int SkinManager::LastRevealedIndex() const { return SaveManager::Instance()->gameData->LastRevealedSkinIndex; }

void SkinManager::AddUnlockPercentage(float) { NotBuiltYet("SkinManager.AddUnlockPercentage"); }

void SkinManager::DressSkin(int) { NotBuiltYet("SkinManager.DressSkin"); }
