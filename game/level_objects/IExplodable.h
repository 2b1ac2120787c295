// What an explosion affects: characters and other barrels.
#pragma once

class ExplosiveBarrelBehaviour;

class IExplodable {
public:
    virtual ~IExplodable() = default;
    virtual void OnExplosion(ExplosiveBarrelBehaviour& source) = 0;
};
