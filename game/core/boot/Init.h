// Starts the game-analytics SDK once the player's consent is settled, and only when the
// "Analytics" choice is Yes or the consent law does not apply. Lives for the whole run.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AnalyticsSettings;
struct AdsImpression;
}

class Init : public engine::Component {
public:
    engine::AnalyticsSettings* analyticsSettings = nullptr;  // the SDK's start and upload settings

    static inline engine::Ref<Init> instance;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Initialization();

    static void RegisterType();

private:
    void ReportAdImpression(const engine::AdsImpression& impression);
};
