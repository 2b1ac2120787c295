// The body shared by the player and the enemies. Only the members the game flow reads are
// here; the character itself is built with the combat code.
#pragma once

#include "engine/scene/Component.h"

class CharacterController : public engine::Component {
public:
    bool dead = false;         // the character is dead
    bool _onPlatform = false;  // standing on a platform or the ground
};
