/*
 * Exposes the shop's proposal slots to reflection as "array".
 */
#include "game/economy/GunShopArray.h"

#include "engine/data/Reflect.h"

void GunShopArray::RegisterType() {
    engine::Reflect<GunShopArray>("GunShopArray").Field("array", &GunShopArray::array);
}
