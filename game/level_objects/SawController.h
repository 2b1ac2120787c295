// A saw hazard (tagged "Obstacle", with a trigger collider): characters that touch it die;
// when the player dies on it, its blood plays. Its toothed blade spins about the disc's axis.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}

class SawController : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::ParticleSystem> _blood;  // editor-set
    engine::Ref<engine::SceneObject> blade;      // the spinning disc; its local y is the axle
    float spinDegreesPerSecond = 540.0f;

    // true plays the blood, false stops it (the level start stops every saw's blood).
    void SetBloodOn(bool on);

    void OnUpdate() override;
};
