/*
 * Keeps the first object across scene loads; a later duplicate destroys its own object.
 */
#include "game/core/PreserveInScenes.h"

#include "engine/scene/Engine.h"

void PreserveInScenes::OnCreate() {
    if (instance) {
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    engine::KeepAcrossScenes(sceneObject());
}
