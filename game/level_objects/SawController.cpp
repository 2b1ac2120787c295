/*
 * Starts or stops a saw's blood effect on request and turns its blade a little each frame.
 */
#include "game/level_objects/SawController.h"

#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void SawController::SetBloodOn(bool on) {
    if (on)
        _blood->Play();
    else
        _blood->Stop();
}

void SawController::OnUpdate() {
    if (!blade) return;
    engine::Transform& t = blade->transform();
    // Multiplying on the right turns the blade about its own y axis, however the saw is tilted; at
    // 540 degrees per second a 0.02 s frame adds 10.8 degrees.
    t.SetLocalRotation(t.localRotation() *
                       engine::Quat::AngleAxis(spinDegreesPerSecond * engine::Time::deltaTime(), engine::Vec3::Up()));
}

void SawController::RegisterType() {
    engine::Reflect<SawController>("SawController")
        .Field("_blood", &SawController::_blood)
        .Required()
        .Field("blade", &SawController::blade)
        .Field("spinDegreesPerSecond", &SawController::spinDegreesPerSecond);
}
