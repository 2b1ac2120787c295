// KinematicWhenNearZero: once a body has come to rest (after a short delay from its start),
// freezes it for good so it no longer takes part in the simulation. _Reset re-arms it for a
// pooled object; it never makes the body dynamic again.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody;
}

class KinematicWhenNearZero : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;  // filled at creation: the body on this object
    bool done = false;
    float delay = 1;  // seconds before the body may be frozen
    float _timer = 0;

    static void RegisterType();

    void _Reset();

    void OnCreate() override;
    void OnUpdate() override;
};
