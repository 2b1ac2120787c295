// Placeholder of the explosive barrel of the level-objects work: what an explosion's target
// reads of its source.
#pragma once
#include "engine/scene/Component.h"

class ExplosiveBarrelBehaviour : public engine::Component {
public:
    float explosionPushForce = 10;  // world units per second of the push at full force
};
