// One gun of the catalogue. Only the members the game flow reads are here; the catalogue is
// built with the economy.
#pragma once

#include <cstdint>

#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"

namespace Guns {
enum class GunClass : int32_t { Pistol = 0, Shotgun = 1, etc = 2 };
enum class GunTier : int32_t { Cheap = 0, Average = 1, Premium = 2 };
}  // namespace Guns

class GunObject : public engine::Asset {
public:
    Guns::GunClass gunClass = Guns::GunClass::Pistol;
    Guns::GunTier gunTier = Guns::GunTier::Cheap;
    int32_t Price = 0;
    int32_t MaxBullets = 3;  // bullets the player starts each level with
};

template <>
struct engine::EnumNames<Guns::GunClass> {
    static constexpr engine::EnumName<Guns::GunClass> values[] = {
        {Guns::GunClass::Pistol, "Pistol"}, {Guns::GunClass::Shotgun, "Shotgun"}, {Guns::GunClass::etc, "etc"}};
};
template <>
struct engine::EnumNames<Guns::GunTier> {
    static constexpr engine::EnumName<Guns::GunTier> values[] = {
        {Guns::GunTier::Cheap, "Cheap"}, {Guns::GunTier::Average, "Average"}, {Guns::GunTier::Premium, "Premium"}};
};
