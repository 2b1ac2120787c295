/*
 * Describes the five lifecycle callbacks to reflection; each string repeats its member's name, and
 * renaming a member leaves the string unchanged.
 */
#include "game/core/LifecycleCallbacks.h"

#include "engine/data/Reflect.h"

void LifecycleCallbacks::RegisterType() {
    using L = LifecycleCallbacks;
    engine::Reflect<L>("LifecycleCallbacks")
        .Field("OnAwakeCallback", &L::OnAwakeCallback)
        .Field("OnEnableCallback", &L::OnEnableCallback)
        .Field("OnStartCallback", &L::OnStartCallback)
        .Field("OnDisableCallback", &L::OnDisableCallback)
        .Field("OnDestroyCallback", &L::OnDestroyCallback);
}
