#pragma once

namespace engine {
// Makes colliders, rigid bodies and the ragdoll known to data.
void RegisterPhysicsTypes();
}  // namespace engine
