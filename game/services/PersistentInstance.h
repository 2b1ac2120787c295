// The rule of the persistent single-instance managers: the first becomes `instance` and
// survives scene loads; a later one logs "<color=red>destroy: " + its object's name + "</color>"
// and destroys its own object. False for the duplicate, which is disabled at once so that it
// never adds a second set of handlers before it goes.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

template <class T>
bool ClaimPersistentInstance(T* self, engine::Ref<T>& instance) {
    if (instance) {
        engine::Log::Info("<color=red>destroy: " + self->sceneObject()->name() + "</color>");
        self->SetEnabled(false);
        engine::Destroy(self->sceneObject());
        return false;
    }
    instance = self;
    engine::KeepAcrossScenes(self->sceneObject());
    return true;
}
