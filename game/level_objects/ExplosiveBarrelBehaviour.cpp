/*
 * Turns a barrel hit into a single explosion. OnStart launches a routine that arms the barrel, and
 * until it finishes both ways in, a projectile hit and a body contact, have no effect on the
 * barrel. Either way leads to Explode, which swaps the model for particles, has ApplyDamage notify
 * the objects around it, and leaves the scene object alive until the effect has run. The flags
 * canExplode and explosionTriggered carry the state between these calls.
 */
#include "game/level_objects/ExplosiveBarrelBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/level_objects/IExplodable.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/guns/ProjectileController.h"
#include "game/services/SoundManager.h"

namespace {
constexpr int kNoVariant = -1;
}

void ExplosiveBarrelBehaviour::OnCreate() {
    if (!collider) collider = Get<engine::Collider>();
}

void ExplosiveBarrelBehaviour::OnStart() { StartRoutine(ArmRoutine()); }

engine::Routine ExplosiveBarrelBehaviour::ArmRoutine() {
    // Each pass waits for one end of frame, so hits and contacts during level start-up find
    // canExplode still false.
    for (int i = 0; i < kArmingFrames; ++i) co_await engine::EndOfFrame();
    canExplode = true;
}

void ExplosiveBarrelBehaviour::OnProjectileHit(ProjectileController& projectile) {
    Explode();
    // The projectile goes back to its pool even when Explode refused because the barrel was not
    // armed or had already gone off.
    PoolManager::Instance()->destroy(projectile.sceneObject());
}

void ExplosiveBarrelBehaviour::OnContactBegin(const engine::Contact& contact) {
    if (!canExplode || explosionTriggered || !contact.collider) return;
    // Only a touch by an object that itself carries IExplodable counts, so resting on the ground
    // or against another barrel does nothing.
    if (contact.collider->sceneObject()->Get<IExplodable>()) Explode();
}

void ExplosiveBarrelBehaviour::Explode() {
    if (!canExplode || explosionTriggered) return;
    Korvel::Audio::SoundManager::Instance()->PlaySound("barrel_explosion", kNoVariant);
    explosionParticles->Play();
    // Also the delay for Destroy below: the object must outlive its particles, so only the mesh
    // and collider go at once.
    float effectDuration = explosionParticles->main.duration;
    mesh->SetEnabled(false);
    if (collider) collider->SetEnabled(false);
    ApplyDamage();
    engine::Destroy(sceneObject(), effectDuration);
    explosionTriggered = true;
}

int ExplosiveBarrelBehaviour::ApplyDamage() {
    const engine::Vec3 centre = transform().position();
    // Fills the member array instead of allocating; colliders beyond its 100 entries are not told.
    int found = engine::Physics::OverlapSphere(centre, explosionRadius, explosionHits.data(), kMaxExplosionHits,
                                               affectedLayers.value);
    engine::Log::Debugf("Explosion hits: %d", found);
    int victims = 0;
    for (int i = 0; i < found; ++i) {
        engine::Collider* hit = explosionHits[size_t(i)];
        if (!hit) continue;
        if (auto* target = hit->sceneObject()->Get<IExplodable>()) {
            target->OnExplosion(*this);
            ++victims;
        }
    }
    // With five colliders found and two of them on IExplodable objects, victims is 2 and the
    // banner appears 2 units above the centre; one victim shows nothing.
    if (victims >= kRampageVictims)
        UIInstantGratificationManager::Instance()->ShowGratification(UIInstantGratificationManager::Kind::Rampage,
                                                                     centre + engine::Vec3{0, kRampageBannerHeight, 0});
    return victims;
}

void ExplosiveBarrelBehaviour::RegisterType() {
    engine::Reflect<ExplosiveBarrelBehaviour>("ExplosiveBarrelBehaviour")
        .Field("explosionRadius", &ExplosiveBarrelBehaviour::explosionRadius)
        .Field("explosionPushForce", &ExplosiveBarrelBehaviour::explosionPushForce)
        .Field("affectedLayers", &ExplosiveBarrelBehaviour::affectedLayers)
        .Field("mesh", &ExplosiveBarrelBehaviour::mesh)
        .Required()
        .Field("collider", &ExplosiveBarrelBehaviour::collider)
        .Field("explosionParticles", &ExplosiveBarrelBehaviour::explosionParticles)
        .Required()
        .Method("Explode", &ExplosiveBarrelBehaviour::Explode);
}
