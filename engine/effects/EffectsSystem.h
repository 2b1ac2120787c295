// EffectsSystem: advances the enabled particle systems in the animation phase (7) and the
// trails after OnLateUpdate (phase 8, when objects have reached their places for the frame).
// Runs headless too, so effect durations and particle counts mean the same everywhere.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class EffectsSystem final : public EngineSystem {
public:
    EffectsSystem();
    void Animate() override;
    void LateUpdate() override;

    void Register(ParticleSystem* ps);
    void Unregister(ParticleSystem* ps);
    void Register(TrailRenderer* trail);
    void Unregister(TrailRenderer* trail);
    size_t particleSystemCount() const { return particleSystems_.size(); }

private:
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
