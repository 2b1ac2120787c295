// Everything a projectile can hit. The target decides what the hit means and returns the
// projectile to the pool when it wants it gone.
#pragma once

class ProjectileController;

class IProjectileTarget {
public:
    virtual ~IProjectileTarget() = default;
    virtual void OnProjectileHit(ProjectileController& projectileSource) = 0;
};
