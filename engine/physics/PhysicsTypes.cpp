/*
 * Registers the collider base, its three shapes, both rigid body types and the ragdoll by calling
 * the RegisterType of each in turn; it keeps no state itself.
 */
#include "engine/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Collider::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();
    CapsuleCollider::RegisterType();
    RigidBody::RegisterType();
    RigidBody2D::RegisterType();
    Ragdoll::RegisterType();
}

}  // namespace engine
