// On a collider of a platform: hands projectiles that enter it to the platform.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class PlatformBehaviour;

class PlatformColliderBehaviour : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<PlatformBehaviour> Platform;  // editor-set

    void OnTriggerBegin(engine::Collider& other) override;
};
