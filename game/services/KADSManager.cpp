/*
 * Connects the game's ad requests to the mediation service and reacts to the service's events. One
 * instance survives scene changes; OnEnable subscribes it to consent, to the game's request slots
 * and to the service callbacks. Consent starts Initialization, which loads the first interstitial,
 * and each close loads the next. timerCounter spaces interstitials and is restarted at
 * initialization, when one closes and when a rewarded video completes. A rewarded video runs its
 * stored callback after two separate events have both arrived.
 */
#include "game/services/KADSManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsSettings.h"
#include "engine/services/ConsentStore.h"
#include "engine/time/Time.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/signals/ValueSignal.h"
#include "game/services/KGDPR.h"
#include "game/services/KanalyticsManager.h"

namespace Korvel::ADS {

using engine::AdsMediation;

namespace {
// One helper for both directions lets Subscribe use a single list, so that each handler added is
// also removed.
template <class S, class M>
void Link(bool add, S& slot, KADSManager* self, M method) {
    if (add)
        slot.Add(self, method);
    else
        slot.Remove(self, method);
}
}  // namespace

void KADSManager::RegisterType() {
    engine::Reflect<KADSManager>("KADSManager")
        .Field("OnNoRewardedVideoAvailable", &KADSManager::OnNoRewardedVideoAvailable)
        .Required()
        .Field("testAdsIntegration", &KADSManager::testAdsIntegration)
        .Field("debug", &KADSManager::debug)
        .Field("deltaTimeAds", &KADSManager::deltaTimeAds)
        .Field("settings", &KADSManager::settings)
        .Required();
}

// ---------------------------------------------------------------- lifecycle

void KADSManager::OnCreate() {
    // A second manager destroys its own object and returns before touching the shared instance or
    // the service settings.
    if (instance && instance.Get() != this) {
        engine::Log::Info("<color=red>destroy: " + sceneObject()->name() + "</color>");
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    engine::KeepAcrossScenes(sceneObject());
    // Without settings the object still becomes the instance, but no configuration reaches the
    // service.
    if (!settings) return;
    appkey = settings->appkey;
    AdsMediation::UseSettings(settings);
}

// A duplicate stays usable until its destruction at the frame's end: it must not answer.
void KADSManager::OnEnable() {
    // Needs OnCreate to have chosen the instance first.
    if (instance.Get() == this) Subscribe(true);
}
void KADSManager::OnDisable() {
    // Tests the flag and not the instance, so removal happens exactly when this object had
    // subscribed.
    if (subscribed_) Subscribe(false);
}

void KADSManager::Subscribe(bool add) {
    using K = KADSManager;
    subscribed_ = add;
    Link(add, GDPR::KGDPR::onConsentGiven, this, &K::Initialization);
    Link(add, OnShowInterstitial, this, &K::ShowInterstitial);
    Link(add, OnLoadBanner, this, &K::LoadBanner);
    Link(add, OnHideBanner, this, &K::HideBanner);
    Link(add, OnResumeBanner, this, &K::ResumeBanner);
    Link(add, OnShowRewardedVideo, this, &K::ShowRewardedVideo);
    Link(add, AdsMediation::OnInterstitialReady, this, &K::InterstitialAdReadyEvent);
    Link(add, AdsMediation::OnInterstitialLoadFailed, this, &K::InterstitialAdLoadFailedEvent);
    Link(add, AdsMediation::OnInterstitialShowSucceeded, this, &K::InterstitialAdShowSucceededEvent);
    Link(add, AdsMediation::OnInterstitialShowFailed, this, &K::InterstitialAdShowFailedEvent);
    Link(add, AdsMediation::OnInterstitialClicked, this, &K::InterstitialAdClickedEvent);
    Link(add, AdsMediation::OnInterstitialOpened, this, &K::InterstitialAdOpenedEvent);
    Link(add, AdsMediation::OnInterstitialClosed, this, &K::InterstitialAdClosedEvent);
    Link(add, AdsMediation::OnRewardedVideoOpened, this, &K::RewardedVideoAdOpenedEvent);
    Link(add, AdsMediation::OnRewardedVideoClicked, this, &K::RewardedVideoAdClickedEvent);
    Link(add, AdsMediation::OnRewardedVideoClosed, this, &K::RewardedVideoAdClosedEvent);
    Link(add, AdsMediation::OnRewardedVideoAvailabilityChanged, this, &K::RewardedVideoAvailabilityChangedEvent);
    Link(add, AdsMediation::OnRewardedVideoRewarded, this, &K::RewardedVideoAdRewardedEvent);
    Link(add, AdsMediation::OnRewardedVideoShowFailed, this, &K::RewardedVideoAdShowFailedEvent);
    // RewardedStepsIncrement is overloaded, so the casts name the version Link should take. Both
    // events also have a logging handler, linked above.
    Link(add, AdsMediation::OnRewardedVideoRewarded, this,
         static_cast<void (K::*)(const engine::AdsPlacement&)>(&K::RewardedStepsIncrement));
    Link(add, AdsMediation::OnRewardedVideoClosed, this, static_cast<void (K::*)()>(&K::RewardedStepsIncrement));
}

// The configuration asset may go with the data it came from; the service must not keep it.
void KADSManager::OnDestroy() {
    // A duplicate being destroyed must not clear the configuration the live instance set.
    if (instance.Get() == this) AdsMediation::UseSettings(nullptr);
}

void KADSManager::OnPause(bool paused) { AdsMediation::OnApplicationPause(paused); }

// ---------------------------------------------------------------- operations

void KADSManager::Initialization() {
    // A repeated consent signal must not start the service twice.
    if (initialized) return;
    initialized = true;
    engine::Log::Info("<color=yellow>ADS:initialization</color>");
    AdsMediation::ShouldTrackNetworkState(true);
    // Personalised ads only with the player's yes to "Ads"; otherwise the service still runs,
    // with non-personalised ads.
    bool personalised =
        engine::ConsentStore::Get(GDPR::KGDPR::ADS_PERSONALIZATION_CONSENT) == engine::ConsentStore::State::Yes;
    // Set before Init, so the service starts with the player's choice already known.
    AdsMediation::SetConsent(personalised);
    AdsMediation::Init(appkey, {engine::AdUnit::Interstitial, engine::AdUnit::Banner, engine::AdUnit::RewardedVideo});
    AdsMediation::LoadInterstitial();
    // Starts the waiting time, so the first interstitial also has to wait deltaTimeAds seconds.
    timerCounter = engine::Time::unscaledTime();
    if (testAdsIntegration) AdsMediation::ValidateIntegration();
}

void KADSManager::ShowInterstitial() {
    // Early requests are dropped, not queued. With deltaTimeAds at 30 and the timer set at 100, a
    // request at 125 does nothing and one at 130 goes through. Unscaled time keeps the wait
    // running while game time is slowed or stopped.
    if (std::abs(engine::Time::unscaledTime() - timerCounter) < deltaTimeAds) return;
    AdsMediation::ShowInterstitial();
}

void KADSManager::ShowRewardedVideo(PlacementCallback callback) {
    // A video closed without a reward leaves the count at 1; without this reset the next video
    // would complete on its first event.
    rewardSteps = 0;
    // With no video available the callback is neither stored nor run; the signal, when set, tells
    // the game instead.
    if (!rewardedVideoAvailability) {
        if (OnNoRewardedVideoAvailable) OnNoRewardedVideoAvailable->Raise();
        return;
    }
    AdsMediation::ShowRewardedVideo();
    storedCallback = std::move(callback);
}

void KADSManager::LoadBanner() {
    Message("ads:banner:load");
    AdsMediation::LoadBanner(engine::BannerSize::Standard, engine::BannerPosition::Bottom);
}

void KADSManager::HideBanner() {
    Message("ads:banner:hide");
    AdsMediation::HideBanner();
}

void KADSManager::ResumeBanner() { AdsMediation::DisplayBanner(); }

void KADSManager::ChangeBannerVisibility(bool isVisible) {
    if (isVisible)
        OnResumeBanner.Raise();
    else
        OnHideBanner.Raise();
}

void KADSManager::Message(const std::string& text) {
    if (debug) engine::Log::Info(text);
}

void KADSManager::RewardedStepsIncrement() {
    ++rewardSteps;
    InvokeStoredCallback();
}

void KADSManager::RewardedStepsIncrement(const engine::AdsPlacement&) { RewardedStepsIncrement(); }

void KADSManager::InvokeStoredCallback() {
    constexpr int kCompletionEvents = 2;  // rewarded and closed, in either order
    // The first event only counts. Rewarded then closed goes 1, 2, and the callback runs on the
    // second; the opposite order works alike.
    if (rewardSteps != kCompletionEvents) return;
    timerCounter = engine::Time::unscaledTime();
    // Cleared before the callback, so a count started from inside it is not wiped afterwards.
    rewardSteps = 0;
    if (storedCallback) storedCallback(nullptr);
}

void KADSManager::SendDesignEvent(const std::string& prefix) {
    auto* levels = LevelManagement::LevelLoadManager::Instance();
    // The level is 0 without a loader; at index 4 the prefix "Interstitials:Closed:Level_" gets
    // "4" appended.
    int level = levels ? levels->currLevelIndex : 0;
    Analytics::KanalyticsManager::OnDesigEvent.Raise(prefix + std::to_string(level));
}

// ---------------------------------------------------------------- service events

void KADSManager::InterstitialAdReadyEvent() { Message("ads:interstitial:ready"); }
void KADSManager::InterstitialAdLoadFailedEvent(const engine::AdsError&) { Message("ads:interstitial:faild"); }
void KADSManager::InterstitialAdShowSucceededEvent() {
    Message("ads:interstitial:show:success");
    SendDesignEvent("Interstitials:ShowSucceeded:Level_");
}
// Leaves the timer alone, so a failed show does not start a new wait.
void KADSManager::InterstitialAdShowFailedEvent(const engine::AdsError&) { Message("ads:interstitial:show:faild"); }
void KADSManager::InterstitialAdClickedEvent() { Message("ads:interstitial:clicked"); }
void KADSManager::InterstitialAdOpenedEvent() { Message("ads:interstitial:opened"); }
void KADSManager::InterstitialAdClosedEvent() {
    Message("ads:interstitial:show:close");
    SendDesignEvent("Interstitials:Closed:Level_");
    // The wait counts from the close, so time spent watching the ad is not part of it.
    timerCounter = engine::Time::unscaledTime();
    AdsMediation::LoadInterstitial();
}
void KADSManager::RewardedVideoAdShowFailedEvent(const engine::AdsError&) {
    Message("ads:rewardedVideo:faild to show");
}
void KADSManager::RewardedVideoAdRewardedEvent(const engine::AdsPlacement&) { Message("ads:rewardedVideo:reward"); }
void KADSManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    // ShowRewardedVideo relies on this last reported value and does not ask the service.
    rewardedVideoAvailability = available;
    Message(std::string("ads:rewardedVideo:availabilityChange:is available = ") + (available ? "True" : "False"));
}
void KADSManager::RewardedVideoAdClosedEvent() { Message("ads:rewardedVideo:video closed"); }
void KADSManager::RewardedVideoAdClickedEvent(const engine::AdsPlacement&) { Message("ads:rewardedVideo:clicked"); }
void KADSManager::RewardedVideoAdOpenedEvent() { Message("ads:rewardedVideo:video opened"); }

}  // namespace Korvel::ADS
