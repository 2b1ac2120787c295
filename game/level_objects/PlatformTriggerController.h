// A trigger volume next to a one-way platform: while the player is inside it, the platform's
// solid collider becomes a trigger so the player passes through (only with
// Settings::OneWayPlatforms on).
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Settings;

class PlatformTriggerController : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::Collider> _collider;         // the platform's solid collider (editor-set)
    Settings* settings = nullptr;                    // editor-set
    engine::Ref<engine::Collider> _triggerCollider;  // the collider on this object, found at creation

    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

private:
    void SetPassable(engine::Collider& other, bool passable);
};
