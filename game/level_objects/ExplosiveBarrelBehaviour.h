// An explosive barrel: armed three frames after it starts, it explodes once when shot or when
// a character crashes into it, throwing every character in range (IExplodable) and asking for
// the Rampage banner when two or more were hit.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/data/LayerMaskField.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/player/guns/IProjectileTarget.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class ExplosiveBarrelBehaviour : public engine::Component, public IProjectileTarget {
public:
    static void RegisterType();

    static constexpr int kMaxExplosionHits = 100;
    static constexpr int kArmingFrames = 3;
    static constexpr int kRampageVictims = 2;
    static constexpr float kRampageBannerHeight = 2.0f;  // world units above the barrel

    float explosionRadius = 0;               // world units of the victim search (editor-set)
    float explosionPushForce = 0;            // strength of the throw, read by the victims (editor-set)
    engine::LayerMaskField affectedLayers;   // layers searched for victims (editor-set)
    engine::Ref<engine::MeshRenderer> mesh;  // the visible model, hidden on explosion
    engine::Ref<engine::Collider> collider;  // the collider on this object when not set
    engine::Ref<engine::ParticleSystem> explosionParticles;
    bool explosionTriggered = false;
    bool canExplode = false;  // false for the first three frames
    std::array<engine::Collider*, kMaxExplosionHits> explosionHits{};

    void OnProjectileHit(ProjectileController& projectile) override;
    // Explodes once, when armed.
    void Explode();
    // Throws every IExplodable in range; returns how many were told (one per collider).
    int ApplyDamage();

    void OnCreate() override;
    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    engine::Routine ArmRoutine();
};
