/*
 * Passes a component's requests on to its owning object and to the Engine, which does the
 * lifecycle and routine work. The enabled flag is only the component's own wish; whether callbacks
 * run also depends on the owner being live and active.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is kept even when nothing can happen yet: Engine::EnableComponent reads it when the
    // object is activated later.
    if (!owner_ || !owner_->isLive() || !owner_->activeInHierarchy() || destroyed_ || !Engine::Exists()) return;
    Engine& e = Engine::Get();
    if (enabled) {
        // Does nothing if OnCreate has already run; otherwise it must come before OnEnable.
        e.CreateComponent(this);
        e.EnableComponent(this);
    } else {
        e.DisableComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Error("Routine '" + std::string(typeName_) + "' couldn't be started because the object '" +
                   (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    return Engine::Get().routines().Start(std::move(routine), this, owner_);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (Engine::Exists()) Engine::Get().routines().Stop(handle);
    // The caller's handle is cleared even when no Engine exists any more.
    handle = {};
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAllOf(this);
}

}  // namespace engine
