// The skins' manager. Only the members the game flow uses are here; revealing and dressing
// are built with the economy.
#pragma once

#include "game/core/Singleton.h"
#include "game/economy/SkinSet.h"

class SkinManager : public Singleton<SkinManager> {
public:
    static void RegisterType();
    void OnCreate() override;

    SkinSet* skinSet = nullptr;
    bool justRevealed = false;  // a skin was revealed by the last progress step and not yet announced

    // GameData.LastRevealedSkinIndex.
    int LastRevealedIndex() const;
    int SkinsInSet() const { return skinSet ? int(skinSet->set.size()) : 0; }
    void AddUnlockPercentage(float amount);
    void DressSkin(int index);
};
