// The ads mediation service as the game sees it: one agent, driven by class-wide calls, that
// reports back through class-wide events. This is the local stand-in of a mediation network:
// ads come from a house network configured by an AdsSettings asset, are drawn as full-screen
// ad breaks and a bottom banner with the engine UI, and take as long as real ones (headless
// too: the screens are laid out and hit-tested without a window).
//
// Every event is raised on the main thread, from the calls below or from the agent's frame
// update, in the order a real network raises them:
//   interstitial: load -> Ready | LoadFailed; show -> Opened, ShowSucceeded ... Clicked ...
//                 Closed | ShowFailed
//   rewarded:     AvailabilityChanged(true) after a load delay; show -> Opened,
//                 AvailabilityChanged(false) ... Rewarded and Closed in the order
//                 SetRewardOrder says (Closed alone when closed before the end) | ShowFailed
// Calls made before Init fail the way a network does: shows raise their ShowFailed event, a
// banner request waits for Init.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/services/AdsTypes.h"

namespace engine {

class AdsAgent;
class AdsSettings;

class AdsMediation {
public:
    // --- the network's behaviour (the stand-in's own settings, not part of a real service)
    static void UseSettings(const AdsSettings* settings) { settings_ = settings; }
    static const AdsSettings* settings() { return settings_; }
    static void SetFill(AdsFill fill) { fill_ = fill; }
    static AdsFill fill() { return fill_; }
    static void SetRewardOrder(AdsRewardOrder order) { rewardOrder_ = order; }
    static AdsRewardOrder rewardOrder() { return rewardOrder_; }
    // Back to a fresh process's state: no settings, fill, alternating order, no early request.
    static void ResetForTests();
    // Parses "fill", "none" or "fail"; false for anything else.
    static bool ParseFill(std::string_view text, AdsFill& out);

    // --- the service's operations
    static void ShouldTrackNetworkState(bool track);
    static void SetConsent(bool personalised);
    static void Init(std::string_view appKey, std::initializer_list<AdUnit> units);
    static bool IsInitialized();
    static void LoadInterstitial();
    static void ShowInterstitial();
    static bool IsInterstitialReady();
    static void ShowRewardedVideo();
    static bool IsRewardedVideoAvailable();
    static void LoadBanner(BannerSize size, BannerPosition position);
    static void HideBanner();
    static void DisplayBanner();
    static void ValidateIntegration();
    static void OnApplicationPause(bool paused);
    // An interstitial or a rewarded video covers the screen.
    static bool IsShowingAd();
    // The running agent (null before Init or once its engine is gone).
    static AdsAgent* agent();

    // --- events
    static inline Slot<> OnInterstitialReady;
    static inline Slot<const AdsError&> OnInterstitialLoadFailed;
    static inline Slot<> OnInterstitialShowSucceeded;
    static inline Slot<const AdsError&> OnInterstitialShowFailed;
    static inline Slot<> OnInterstitialClicked;
    static inline Slot<> OnInterstitialOpened;
    static inline Slot<> OnInterstitialClosed;
    static inline Slot<> OnRewardedVideoOpened;
    static inline Slot<const AdsPlacement&> OnRewardedVideoClicked;
    static inline Slot<> OnRewardedVideoClosed;
    static inline Slot<bool> OnRewardedVideoAvailabilityChanged;
    static inline Slot<const AdsPlacement&> OnRewardedVideoRewarded;
    static inline Slot<const AdsError&> OnRewardedVideoShowFailed;
    // Raised once for each ad shown (full-screen ads when they open, the banner when it loads).
    static inline Slot<const AdsImpression&> OnImpressionData;

    // Error codes of the events above.
    static constexpr int kErrorNotInitialized = 508;
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorShowFailed = 520;
    static constexpr int kErrorNotReady = 524;

private:
    static AdsAgent* RequireAgent(const char* call);

    static inline const AdsSettings* settings_ = nullptr;
    static inline AdsFill fill_ = AdsFill::Fill;
    static inline AdsRewardOrder rewardOrder_ = AdsRewardOrder::Alternate;
    static inline Ref<AdsAgent> agent_;
    static inline bool bannerRequestedEarly_ = false;
    static inline bool personalised_ = false;
    static inline bool trackNetworkState_ = false;
};

}  // namespace engine
