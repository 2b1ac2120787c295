// Placeholder of the saw of the level-objects work.
#pragma once
#include "engine/scene/Component.h"

class SawController : public engine::Component {
public:
    int bloodPlayed = 0;
    void PlayBlood() { ++bloodPlayed; }
};
