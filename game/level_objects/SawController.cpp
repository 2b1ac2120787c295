/*
 * Plays or stops the blood through a reference registered as required, which must be set before
 * SetBloodOn runs.
 */
#include "game/level_objects/SawController.h"

#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"

void SawController::SetBloodOn(bool on) {
    if (on)
        _blood->Play();
    else
        _blood->Stop();
}

void SawController::RegisterType() {
    engine::Reflect<SawController>("SawController").Field("_blood", &SawController::_blood).Required();
}
