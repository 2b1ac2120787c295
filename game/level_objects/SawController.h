// A saw hazard (tagged "Obstacle", with a trigger collider): characters that touch it die;
// when the player dies on it, its blood plays.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

class SawController : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::ParticleSystem> _blood;  // editor-set

    // true plays the blood, false stops it (the level start stops every saw's blood).
    void SetBloodOn(bool on);
};
