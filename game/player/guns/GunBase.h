// Guns::GunBase: the base of every gun component. A gun is presentation only (shells,
// magazines, flash, laser, dropping on death); the projectile does the hitting.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// Marks the muzzle of a gun template; the player uses this object's position as its aim point.
class AimPoint : public engine::Component {};

namespace Guns {

enum class GunClass : int32_t { Pistol = 0, Shotgun = 1, etc = 2 };
enum class GunTier : int32_t { Cheap = 0, Average = 1, Premium = 2 };

}  // namespace Guns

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

namespace Guns {

class GunBase : public engine::Component {
public:
    engine::Ref<engine::SceneObject> bulletDropPoint;    // where spent shells appear
    engine::Ref<engine::SceneObject> magazineDropPoint;  // where an empty magazine appears
    int MaxBullets = 3;                                  // overwritten from the gun catalogue when the gun is created

    static void RegisterType();

    // The owner died (true) or came back (false).
    virtual void SetFalling(bool /*val*/) {}
    // A shot has just been fired.
    virtual void Shot() {}
    // The magazine was refilled on landing; spent: bullets had been fired from it (else it was
    // a refill after a level's set-up or a gun change, with no empty magazine to throw).
    virtual void Reloaded(bool /*spent*/) {}
    // The owner has bullets.
    virtual void SetReady(bool /*val*/) {}
    // Keeps the sight hidden (true) while the owner has not aimed yet: before the first aim the
    // arm hangs in its idle pose and a sight would point into the floor.
    virtual void HoldSight(bool /*held*/) {}
};

}  // namespace Guns
