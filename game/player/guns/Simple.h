// Guns::Simple: the gun of every gun template: ejects pooled shells and magazines, flashes,
// shows its laser while the owner has bullets and tumbles to the floor when the owner dies.
#pragma once
#include "engine/core/Ref.h"
#include "game/player/guns/GunBase.h"

namespace engine {
class Animator;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace Guns {

class Simple : public GunBase {
public:
    engine::Ref<engine::SceneObject> Laser;                // shown by scaling along x
    engine::Ref<engine::ParticleSystem> GunFireParticles;  // the muzzle flash, played on each shot
    engine::Ref<engine::RigidBody> rb;                     // filled at creation: the first body among the children
    float _laserScale = 1;                                 // the laser's shown x scale, taken at creation
    bool _laserStatus = true;
    engine::Ref<engine::Animator> _anim;  // filled at creation: the animator on the gun's object

    static void RegisterType();

    void SetLaserOn();
    void SetLaserOff();

    void SetFalling(bool val) override;
    void Shot() override;
    void Reloaded(bool spent) override;
    void SetReady(bool val) override;
    void HoldSight(bool held) override;
    void OnCreate() override;

private:
    bool sightHeld_ = false;

    void EjectShell();
    void EjectMagazine(bool spent);
};

}  // namespace Guns
