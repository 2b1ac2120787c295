/*
 * Decides at start whether the player must be asked for consent, and raises onConsentGiven at most
 * once per object. OnStart reads the ConsentStore, then either raises at once or starts a routine
 * that shows the dialog, waits until it closes and raises afterwards. Both paths end in
 * RaiseConsentGiven. The object also listens to its own slot, to record the time that the
 * analytics start delay is measured from.
 */
#include "game/services/KGDPR.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/services/ConsentDialog.h"
#include "engine/services/ConsentSettings.h"
#include "engine/services/ConsentStore.h"
#include "engine/time/Time.h"
#include "game/services/PersistentInstance.h"

namespace Korvel::GDPR {
namespace {

using State = engine::ConsentStore::State;

constexpr const char* kAdsTitle = "Ads Personalization";
constexpr const char* kAdsText =
    "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, but they "
    "will no longer be tailored toward you.";
constexpr const char* kAnalyticsTitle = "Analytics";
constexpr const char* kAnalyticsText =
    "The collected data allows us to optimize the gameplay and update the game with new enjoyable content. You can "
    "see your collected data or change your settings from the dashboard.";
constexpr bool kSectionsInitiallyOn = true;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ConsentDialog, and unique_ptr needs the complete type to delete it.
KGDPR::KGDPR() = default;
KGDPR::~KGDPR() = default;

void KGDPR::RegisterType() {
    engine::Reflect<KGDPR>("KGDPR")
        .Field("settings", &KGDPR::settings)
        .Required()
        .Method("ConsentGiven", &KGDPR::ConsentGiven);
}

// Remembered so that OnStart stops a duplicate from asking the player or raising the slot again;
// raised_ belongs to one object and could not prevent that.
void KGDPR::OnCreate() { duplicate_ = !ClaimPersistentInstance(instance, *this); }

void KGDPR::OnEnable() { onConsentGiven.Add(this, &KGDPR::ConsentGiven); }

void KGDPR::OnDisable() { onConsentGiven.Remove(this, &KGDPR::ConsentGiven); }

void KGDPR::OnStart() {
    if (duplicate_) return;
    State ads = engine::ConsentStore::Get(ADS_PERSONALIZATION_CONSENT);
    bool inEEA = engine::ConsentStore::IsPossiblyInEEA();
    engine::Log::Info(std::string("Terms of Service has been accepted: ") +
                      TrueFalse(engine::ConsentStore::IsTermsOfServiceAccepted()));
    engine::Log::Info(std::string("Ads personalization consent state: ") + engine::ConsentStore::StateName(ads));
    engine::Log::Info(std::string("Is user possibly located in the EEA: ") + TrueFalse(inEEA));
    // A stored Yes skips the dialog, and so does a location outside the EEA, whatever is stored.
    // Inside the EEA any other state brings it up, so a stored refusal is asked about again at the
    // next start.
    if (ads != State::Yes && inEEA)
        StartRoutine(ShowGDPRConsentDialogAndWait());
    else
        RaiseConsentGiven();
}

engine::Routine KGDPR::ShowGDPRConsentDialogAndWait() {
    dialog_ = std::make_unique<engine::ConsentDialog>();
    dialog_->AddSection(ADS_PERSONALIZATION_CONSENT, kAdsTitle, kAdsText, kSectionsInitiallyOn);
    dialog_->AddSection(ANALYTICS_PERSONALIZATION_CONSENT, kAnalyticsTitle, kAnalyticsText, kSectionsInitiallyOn);
    dialog_->AddPrivacyPolicyLinks(settings ? settings->privacyPolicyLinks : std::vector<std::string>{});
    dialog_->Show();
    // The wait condition uses this raw pointer on each check. It stays valid because dialog_ owns
    // the dialog until the reset after the wait.
    engine::ConsentDialog* shown = dialog_.get();
    co_await engine::WaitUntil([shown] { return shown->IsClosed(); });
    // Released before the raise, so handlers of onConsentGiven already see dialog() return
    // nullptr.
    dialog_.reset();
    // A refusal still settles the question: the game must leave the loader, and each service
    // reads the stored refusal (ads run non-personalised).
    if (engine::ConsentStore::Get(ADS_PERSONALIZATION_CONSENT) != State::Yes)
        engine::Log::Info("KGDPR: ads personalization refused; ads will not be tailored");
    RaiseConsentGiven();
}

void KGDPR::RaiseConsentGiven() {
    if (raised_) return;
    // Set before raising, so a handler that led back here would not raise the slot a second time.
    raised_ = true;
    onConsentGiven.Raise();
}

void KGDPR::ConsentGiven() {
    engine::Log::Info("KGDPR:consent:given");
    timeInitializationCall = engine::Time::unscaledTime();
}

}  // namespace Korvel::GDPR
