// The game's only contact with the ads mediation service. It starts the service once the
// player's consent is settled, shows interstitials no more often than deltaTimeAds, loads and
// shows the bottom banner, and runs rewarded videos, calling the game back only once a video
// has both rewarded and closed. The game drives it through the class-wide slots below. The
// first one created survives scene loads; a later one destroys its own object.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"
#include "engine/services/AdsTypes.h"

class GameSignal;
namespace engine {
class AdsSettings;
}

namespace Korvel::ADS {

class KADSManager : public engine::Component {
public:
    static void RegisterType();

    // Called with the placement record the service describes; the game's callbacks ignore it
    // (this manager always passes none).
    using PlacementCallback = std::function<void(const engine::AdsPlacement*)>;

    // --- scene data
    GameSignal* OnNoRewardedVideoAvailable = nullptr;
    bool testAdsIntegration = false;
    bool debug = false;
    float timerCounter = 0;  // unscaled seconds: where the interstitial interval starts
    float deltaTimeAds = 0;  // unscaled seconds between that moment and an interstitial
    bool rewardedVideoAvailability = false;
    // The application key: from `settings` (a secret; the log shows its first 4 characters).
    std::string appkey;
    int rewardSteps = 0;
    PlacementCallback storedCallback;
    bool initialized = false;
    // The service's configuration asset (application key, network behaviour).
    const engine::AdsSettings* settings = nullptr;

    static inline engine::Ref<KADSManager> instance;

    static inline engine::Slot<> OnShowInterstitial;
    static inline engine::Slot<> OnLoadBanner;
    static inline engine::Slot<> OnHideBanner;
    static inline engine::Slot<> OnResumeBanner;
    static inline engine::Slot<PlacementCallback> OnShowRewardedVideo;

    void Initialization();
    void ShowInterstitial();
    void ShowRewardedVideo(PlacementCallback callback);
    void LoadBanner();
    void HideBanner();
    void ResumeBanner();
    void ChangeBannerVisibility(bool isVisible);
    void Message(const std::string& text);
    void RewardedStepsIncrement();
    void RewardedStepsIncrement(const engine::AdsPlacement& placement);
    void InvokeStoredCallback();

    // --- service event handlers
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdsError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdsError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const engine::AdsPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const engine::AdsPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdsError& error);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    void Subscribe(bool add);
    void SendDesignEvent(const std::string& prefix);

    bool subscribed_ = false;
};

}  // namespace Korvel::ADS
