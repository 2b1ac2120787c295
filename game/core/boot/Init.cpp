#include "game/core/boot/Init.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/ConsentStore.h"
#include "game/services/KGDPR.h"
#include "game/services/PersistentInstance.h"

namespace {

bool AnalyticsAllowed() {
    using engine::ConsentStore;
    return ConsentStore::Get(Korvel::GDPR::KGDPR::ANALYTICS_PERSONALIZATION_CONSENT) == ConsentStore::State::Yes ||
           !ConsentStore::IsPossiblyInEEA();
}

}  // namespace

void Init::RegisterType() {
    engine::Reflect<Init>("Init").Field("analyticsSettings", &Init::analyticsSettings).Required();
}

void Init::OnCreate() {
    // A duplicate is disabled at once: it must never add a second set of handlers before it goes.
    if (!Korvel::ClaimPersistentInstance(instance, *this)) SetEnabled(false);
}

void Init::OnEnable() { Korvel::GDPR::KGDPR::onConsentGiven.Add(this, &Init::Initialization); }

void Init::OnDisable() { Korvel::GDPR::KGDPR::onConsentGiven.Remove(this, &Init::Initialization); }

// The analytics SDK hears every ad impression (it drops them while it is off).
void Init::OnStart() { engine::AdsMediation::OnImpressionData.Add(this, &Init::ReportAdImpression); }

void Init::ReportAdImpression(const engine::AdsImpression& impression) {
    engine::Analytics::AdImpression(impression.ToJsonText());
}

void Init::Initialization() {
    engine::Log::Info("<color=yellow>Init: initialising the game analytics</color>");
    if (AnalyticsAllowed())
        engine::Analytics::Initialize(analyticsSettings);
    else
        engine::Log::Info("Init: no consent to analytics; the analytics SDK stays off for this run");
}
