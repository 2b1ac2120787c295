/*
 * Keeps a light listed with the Renderer while it is enabled: OnEnable registers it, OnDisable
 * takes it out, and registered_ lets the destructor unregister a light destroyed while still
 * enabled.
 */
#include "engine/render/Light.h"

#include "engine/data/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {

Light::~Light() {
    // Exists is tested first so that Get is not called once the engine is gone.
    if (registered_ && Engine::Exists())
        if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->Unregister(this);
}

Vec3 Light::direction() const { return transform().forward().Normalized(); }

void Light::OnEnable() {
    Engine::Get().System<Renderer>().Register(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->Unregister(this);
    registered_ = false;
}

void Light::RegisterType() {
    Reflect<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("shadowBias", &Light::shadowBias);
}

}  // namespace engine
