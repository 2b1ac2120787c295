// Placeholder of the skin system (economy work, skins).
#pragma once
#include "game/core/Singleton.h"

class SkinManager : public Singleton<SkinManager> {
public:
    int dressed = -1;
    void DressSkin(int index) { dressed = index; }
};
