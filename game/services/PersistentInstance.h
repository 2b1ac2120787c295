// The rule every persistent service manager follows at creation: the first one becomes the
// class-wide instance and survives scene loads; a later one (the loader scene opened again)
// logs "<color=red>destroy: <object name></color>" and destroys its own object.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Korvel {

// True when `self` is (now) the instance; false when it is a duplicate on its way out.
template <class T>
bool ClaimPersistentInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        engine::Log::Info("<color=red>destroy: " + self.sceneObject()->name() + "</color>");
        engine::Destroy(self.sceneObject());
        return false;
    }
    instance = &self;
    engine::KeepAcrossScenes(self.sceneObject());
    return true;
}

}  // namespace Korvel
