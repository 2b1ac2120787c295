/*
 * Binds the mortal flag for reflection and disarms the knife when its enemy dies.
 */
#include "game/enemies/Knife.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

void Knife::RegisterType() { engine::Reflect<Knife>("Knife").Field("isMortal", &Knife::isMortal); }

void Knife::Disable() {
    isMortal = false;
    // Body and collider are each optional; a missing one is skipped.
    if (auto* body = Get<engine::RigidBody>()) engine::Destroy(body);
    if (auto* collider = Get<engine::Collider>()) engine::Destroy(collider);
}
