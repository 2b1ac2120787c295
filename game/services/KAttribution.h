// The attribution manager: connects the attribution SDK (a local stand-in that records each
// connection in the event log) once consent is settled, and again whenever the application
// comes back to the foreground after that.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Korvel::Attribution {

class KAttributionSettings;

class KAttribution : public engine::Component {
public:
    static inline engine::Ref<KAttribution> instance;

    bool consentGiven = false;
    bool initialized = false;
    // The API key (scene data, required).
    KAttributionSettings* settings = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

    // Subscribed to KGDPR::onConsentGiven while enabled.
    void Initialization();
    void AttributionConnect();

    static void RegisterType();
};

}  // namespace Korvel::Attribution
