/*
 * Forwards the game's static calls to one AdsAgent component and keeps the state that must exist
 * without it: settings, fill mode, reward order, consent and an early banner request. UseSettings
 * and a running Engine must precede Init, which builds the agent's object and hands the stored
 * state over. Other calls look the agent up through agent() and, when there is none, warn, raise a
 * failure event, remember the request or do nothing, depending on the call.
 */
#include "engine/services/AdsMediation.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsAgent.h"
#include "engine/services/AdsSettings.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr const char* kAgentObjectName = "AdsMediation";

std::string UnitList(std::initializer_list<AdUnit> units) {
    std::string out;
    // The separator goes before each name but the first, so two units read "a, b" and an empty
    // list gives an empty string.
    for (AdUnit u : units) out += (out.empty() ? "" : ", ") + std::string(AdUnitName(u));
    return out;
}
}  // namespace

void AdsMediation::ResetForTests() {
    settings_ = nullptr;
    fill_ = AdsFill::Fill;
    rewardOrder_ = AdsRewardOrder::Alternate;
    // Only the reference is dropped; the agent's object is not destroyed here, and handlers added
    // to the event slots stay.
    agent_ = nullptr;
    bannerRequestedEarly_ = false;
    personalised_ = false;
    trackNetworkState_ = false;
}

bool AdsMediation::ParseFill(std::string_view text, AdsFill& out) {
    if (text == "fill")
        out = AdsFill::Fill;
    else if (text == "none")
        out = AdsFill::None;
    else if (text == "fail")
        out = AdsFill::Fail;
    else
        return false;
    return true;
}

void AdsMediation::ShouldTrackNetworkState(bool track) { trackNetworkState_ = track; }

void AdsMediation::SetConsent(bool personalised) {
    // Stored as well as forwarded, so consent given before Init reaches the agent through
    // Configure.
    personalised_ = personalised;
    if (AdsAgent* a = agent()) a->SetPersonalised(personalised);
}

void AdsMediation::Init(std::string_view appKey, std::initializer_list<AdUnit> units) {
    // agent() turns null once the engine is gone, so Init can run again under a new engine.
    if (agent()) {
        Log::Warning("ads mediation: already initialised");
        return;
    }
    if (!settings_ || !Engine::Exists()) {
        Log::Error("ads mediation: no settings, cannot initialise");
        return;
    }
    SceneObject* holder = CreateObject(kAgentObjectName);
    // Keeps the agent, with its loaded ads and timers, through scene changes.
    KeepAcrossScenes(holder);
    holder->AddComponent<Canvas>()->sortOrder = settings_->overlaySortOrder;
    AdsAgent* a = holder->AddComponent<AdsAgent>();
    a->Configure(*settings_, std::string(appKey), personalised_);
    // Published after Configure, so agent() does not hand out an agent that has no settings yet.
    agent_ = a;
    Log::Info("ads mediation: initialised, application key " + MaskSecret(appKey) + ", ad units " + UnitList(units) +
              (personalised_ ? "" : ", non-personalised ads"));
    // Cleared below once used, so the early request is passed on a single time.
    if (bannerRequestedEarly_) a->LoadBanner();
    bannerRequestedEarly_ = false;
}

bool AdsMediation::IsInitialized() { return agent() != nullptr; }
// The engine is checked first, so the reference is not consulted without one.
AdsAgent* AdsMediation::agent() { return Engine::Exists() ? agent_.Get() : nullptr; }

AdsAgent* AdsMediation::RequireAgent(const char* call) {
    AdsAgent* a = agent();
    if (!a) Log::Warning(std::string("ads mediation: ") + call + " before initialisation");
    return a;
}

void AdsMediation::LoadInterstitial() {
    if (AdsAgent* a = RequireAgent("load interstitial")) a->LoadInterstitial();
}

void AdsMediation::ShowInterstitial() {
    if (AdsAgent* a = RequireAgent("show interstitial"))
        a->ShowInterstitial();
    else
        OnInterstitialShowFailed.Raise({kErrorNotInitialized, "Not initialised"});
}

bool AdsMediation::IsInterstitialReady() { return agent() && agent()->interstitialReady(); }

void AdsMediation::ShowRewardedVideo() {
    if (AdsAgent* a = RequireAgent("show rewarded video"))
        a->ShowRewardedVideo();
    else
        OnRewardedVideoShowFailed.Raise({kErrorNotInitialized, "Not initialised"});
}

bool AdsMediation::IsRewardedVideoAvailable() { return agent() && agent()->rewardedAvailable(); }

void AdsMediation::LoadBanner(BannerSize, BannerPosition) {
    // A banner asked for before initialisation loads once the service has started.
    if (AdsAgent* a = agent())
        a->LoadBanner();
    else
        bannerRequestedEarly_ = true;
}

void AdsMediation::HideBanner() {
    if (AdsAgent* a = agent()) a->SetBannerVisible(false);
}

void AdsMediation::DisplayBanner() {
    if (AdsAgent* a = agent()) a->SetBannerVisible(true);
}

void AdsMediation::ValidateIntegration() {
    if (!RequireAgent("validate integration")) return;
    Log::Info(std::string("ads mediation: integration valid (network state tracking ") +
              (trackNetworkState_ ? "on" : "off") + ", " + (personalised_ ? "personalised" : "non-personalised") +
              " ads)");
}

void AdsMediation::OnApplicationPause(bool paused) {
    // A pause reported without an agent is not remembered; a new agent starts unpaused.
    if (AdsAgent* a = agent()) a->SetPaused(paused);
}

bool AdsMediation::IsShowingAd() { return agent() && agent()->showing() != AdsAgent::Showing::None; }

}  // namespace engine
