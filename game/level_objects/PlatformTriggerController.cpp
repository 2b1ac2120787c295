/*
 * Opens and closes a platform for the player: entering the trigger turns the assigned collider
 * into a trigger that can be passed through, and leaving makes it solid again.
 */
#include "game/level_objects/PlatformTriggerController.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Settings.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void PlatformTriggerController::OnCreate() { _triggerCollider = Get<engine::Collider>(); }

void PlatformTriggerController::OnTriggerBegin(engine::Collider& other) { SetPassable(other, true); }

void PlatformTriggerController::OnTriggerEnd(engine::Collider& other) { SetPassable(other, false); }

void PlatformTriggerController::SetPassable(engine::Collider& other, bool passable) {
    // The setting is read on each event. While it is off, neither entering nor leaving changes the
    // collider, which keeps the state it has.
    if (!other.sceneObject()->CompareTag(kPlayerTag) || !settings->OneWayPlatforms) return;
    _collider->SetIsTrigger(passable);
}

void PlatformTriggerController::RegisterType() {
    engine::Reflect<PlatformTriggerController>("PlatformTriggerController")
        .Field("_collider", &PlatformTriggerController::_collider)
        .Required()
        .Field("settings", &PlatformTriggerController::settings)
        .Required();
}
