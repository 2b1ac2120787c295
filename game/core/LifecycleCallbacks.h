// Forwards the component's own lifecycle moments to editor-wired calls; each runs only when set.
#pragma once

#include "engine/data/Callback.h"
#include "engine/scene/Component.h"

class LifecycleCallbacks : public engine::Component {
public:
    engine::Callback OnAwakeCallback;    // at creation
    engine::Callback OnEnableCallback;   // when enabled
    engine::Callback OnStartCallback;    // when first started
    engine::Callback OnDisableCallback;  // when disabled
    engine::Callback OnDestroyCallback;  // when destroyed

    void OnCreate() override { OnAwakeCallback.Invoke(); }
    void OnEnable() override { OnEnableCallback.Invoke(); }
    void OnStart() override { OnStartCallback.Invoke(); }
    void OnDisable() override { OnDisableCallback.Invoke(); }
    void OnDestroy() override { OnDestroyCallback.Invoke(); }

    static void RegisterType();
};
