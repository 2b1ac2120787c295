// GunObject: one gun of the catalogue (a data asset): its kind, tier, icons, template, hand
// placement, price and magazine size.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/Templates.h"
#include "game/economy/TierSet.h"
#include "game/player/guns/GunBase.h"

class GunObject : public engine::Asset {
public:
    static void RegisterType();

    Guns::GunClass gunClass = Guns::GunClass::Pistol;
    Guns::GunTier gunTier = Guns::GunTier::Cheap;
    std::string iconOn;   // sprite path of the icon
    std::string iconOff;  // sprite path of the greyed icon
    engine::TemplateRef gunTemplate;
    TierSet gunTierSet;
    engine::Vec3 localPos;  // in the right hand
    engine::Vec3 localRot;  // Euler angles in the right hand, degrees
    int Price = 0;          // coins
    int MaxBullets = 3;

    // Same class, tier, template and price; icons, placement and bullets are not compared.
    bool Equals(const GunObject& other) const {
        return gunClass == other.gunClass && gunTier == other.gunTier && gunTemplate == other.gunTemplate &&
               Price == other.Price;
    }
};
