// The body shared by the player and the enemies. Only the members the game flow reads are
// here; the character itself is built with the combat code.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

class CharacterController : public engine::Component {
public:
    engine::Ref<engine::RigidBody> _rigidbody;  // the body whose speed is reported
    bool _onPlatform = false;                   // standing on a platform or the ground
    bool dead = false;                          // the character is dead
};
