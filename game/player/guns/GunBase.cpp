/*
 * Registers the fields common to all guns; the event hooks do nothing until a derived gun
 * overrides them.
 */
#include "game/player/guns/GunBase.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace Guns {

void GunBase::RegisterType() {
    engine::Reflect<GunBase>("Guns.GunBase")
        .Field("bulletDropPoint", &GunBase::bulletDropPoint)
        .Field("magazineDropPoint", &GunBase::magazineDropPoint)
        .Field("MaxBullets", &GunBase::MaxBullets);
}

}  // namespace Guns
