/*
 * Describes one catalogue gun to reflection, from its class and tier to its price and bullet
 * count. The hand placement fields registered here are the ones GunsManager applies when it equips
 * the gun.
 */
#include "game/economy/GunObject.h"

#include "engine/data/Reflect.h"
#include "game/player/guns/GunBase.h"

void GunObject::RegisterType() {
    engine::Reflect<GunObject>("GunObject")
        .Field("gunClass", &GunObject::gunClass)
        .Field("gunTier", &GunObject::gunTier)
        .Field("iconOn", &GunObject::iconOn)
        .Field("iconOff", &GunObject::iconOff)
        .Field("gunTemplate", &GunObject::gunTemplate)
        .Field("gunTierSet", &GunObject::gunTierSet)
        .Field("localPos", &GunObject::localPos)
        .Field("localRot", &GunObject::localRot)
        .Field("Price", &GunObject::Price)
        .Field("MaxBullets", &GunObject::MaxBullets);
}
