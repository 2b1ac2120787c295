// What an explosion affects: the characters. Barrels do not implement it, so a barrel never
// sets another off directly.
#pragma once

class ExplosiveBarrelBehaviour;

class IExplodable {
public:
    virtual ~IExplodable() = default;
    // source: the exploding barrel (its position and explosionPushForce drive the throw).
    virtual void OnExplosion(ExplosiveBarrelBehaviour& source) = 0;
};
