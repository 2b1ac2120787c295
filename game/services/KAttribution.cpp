/*
 * Holds back the attribution connection until KGDPR::onConsentGiven is raised, then records one in
 * the event log. Initialization sets consentGiven and connects for the first time; from then on
 * OnPause connects again on each return to the foreground. Before that flag is set, OnPause does
 * nothing.
 */
#include "game/services/KAttribution.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/EventLog.h"
#include "game/services/KAttributionSettings.h"
#include "game/services/KGDPR.h"
#include "game/services/PersistentInstance.h"

namespace Korvel::Attribution {

using Korvel::GDPR::KGDPR;

void KAttribution::RegisterType() {
    engine::Reflect<KAttribution>("KAttribution")
        .Field("consentGiven", &KAttribution::consentGiven)
        .Field("initialized", &KAttribution::initialized)
        .Field("settings", &KAttribution::settings)
        .Required();
}

void KAttribution::OnCreate() { ClaimPersistentInstance(instance, *this); }

void KAttribution::OnEnable() { KGDPR::onConsentGiven.Add(this, &KAttribution::Initialization); }

void KAttribution::OnDisable() { KGDPR::onConsentGiven.Remove(this, &KAttribution::Initialization); }

void KAttribution::OnPause(bool paused) {
    if (!paused && consentGiven) AttributionConnect();
}

// A repeated raise returns early, so it adds no connection. consentGiven becomes true after a
// refusal too, because the slot is raised whatever the player answered.
void KAttribution::Initialization() {
    if (initialized) return;
    initialized = true;
    engine::Log::Info("<color=yellow>ATTRIBUTION:initialization</color>");
    consentGiven = true;
    AttributionConnect();
}

// The stand-in SDK: an instance for the key, then a connection, recorded with the player's
// ads choice so a refusal is passed on.
void KAttribution::AttributionConnect() {
    // Without settings the key is empty and the connection is still recorded.
    std::string key = settings ? settings->KeyPrefix() : "";
    // Read afresh at each connection, so a choice stored since the last one is passed on.
    engine::ConsentStore::State ads = engine::ConsentStore::Get(KGDPR::ADS_PERSONALIZATION_CONSENT);
    engine::Log::Info("ATTRIBUTION:connect key " + key + "...");
    engine::EventLog::Append("attribution.connect",
                             {{"apiKey", key}, {"adsPersonalization", engine::ConsentStore::StateName(ads)}});
}

}  // namespace Korvel::Attribution
