// Knife: a stabber's knife; touching it kills the player only while it is mortal.
#pragma once
#include "engine/scene/Component.h"

class Knife : public engine::Component {
public:
    bool isMortal = false;

    static void RegisterType();
    // Harmless for good: not mortal, and without its body and collider.
    void Disable();
};
