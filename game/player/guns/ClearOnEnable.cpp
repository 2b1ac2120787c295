/*
 * Looks up a trail at creation and empties it on each enable; without one, enabling does nothing.
 */
#include "game/player/guns/ClearOnEnable.h"

#include "engine/core/Log.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

void ClearOnEnable::OnCreate() { trail = sceneObject()->GetInChildren<engine::TrailRenderer>(true); }

void ClearOnEnable::OnEnable() {
    if (!trail) return;
    trail->Clear();
    engine::Log::Debug("Clear!");
}
