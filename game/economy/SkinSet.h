// The skins in reveal order.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/Skin.h"

class SkinSet : public engine::Asset {
public:
    static void RegisterType();

    std::vector<Skin*> set;
};
