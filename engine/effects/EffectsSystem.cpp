/*
 * Keeps lists of registered particle systems and trails and steps them once per frame phase:
 * particles in Animate, trails in LateUpdate. The lists hold plain pointers and own nothing, so an
 * object must unregister before it is destroyed.
 */
#include "engine/effects/EffectsSystem.h"

#include <algorithm>

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr size_t kInitialCapacity = 256;

template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    // A second registration is ignored; a duplicate would be advanced twice per frame and outlive
    // a single Remove.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void Remove(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

}  // namespace

EffectsSystem::EffectsSystem() {
    particleSystems_.reserve(kInitialCapacity);
    trails_.reserve(kInitialCapacity);
}

void EffectsSystem::Register(ParticleSystem* ps) { AddOnce(particleSystems_, ps); }
void EffectsSystem::Unregister(ParticleSystem* ps) { Remove(particleSystems_, ps); }
void EffectsSystem::Register(TrailRenderer* t) { AddOnce(trails_, t); }
void EffectsSystem::Unregister(TrailRenderer* t) { Remove(trails_, t); }

void EffectsSystem::Animate() {
    float scaled = Time::State().deltaTime, unscaled = Time::unscaledDeltaTime();
    // The index and the size read on each pass stay valid if the vector grows during a call, where
    // iterators might not.
    for (size_t i = 0; i < particleSystems_.size(); ++i) {
        ParticleSystem* ps = particleSystems_[i];
        ps->Simulate(ps->main.useUnscaledTime ? unscaled : scaled);
    }
}

void EffectsSystem::LateUpdate() {
    for (size_t i = 0; i < trails_.size(); ++i) trails_[i]->Step();
}

}  // namespace engine
