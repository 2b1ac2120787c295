// GunShopArray: the shop's current proposal: slot 0 Cheap, 1 Average, 2 Premium; an empty
// slot proposes nothing in that tier.
#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/GunObject.h"

class GunShopArray : public engine::Asset {
public:
    static void RegisterType();

    static constexpr size_t kSlots = 3;
    std::vector<GunObject*> array = std::vector<GunObject*>(kSlots, nullptr);
};
