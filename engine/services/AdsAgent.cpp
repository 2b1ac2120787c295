/*
 * Simulates an ad network with countdown timers and a single full-screen slot. Load calls start a
 * timer, and OnUpdate runs it down and raises the ready or failed event according to the fill
 * mode. A show call passes through ShowRefusal and then OpenAd, which takes the slot;
 * UpdateShowing plays the ad to its length, and Close, wired to the screen buttons, frees the
 * slot. Configure must come before loads and shows, since they read settings_.
 */
#include "engine/services/AdsAgent.h"

#include "engine/core/Log.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/AdsSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace engine {

AdsAgent::AdsAgent() : screens_(std::make_unique<AdsScreens>()) {}
AdsAgent::~AdsAgent() = default;

void AdsAgent::Configure(const AdsSettings& settings, std::string appKey, bool personalised) {
    // Only the pointer is kept, so the settings must outlive the agent's use of them.
    settings_ = &settings;
    appKey_ = std::move(appKey);
    personalised_ = personalised;
    // The screens are built before their buttons are asked for and wired up.
    screens_->Build(*sceneObject(), settings);
    screens_->closeButton()->clicked.Add(this, &AdsAgent::Close);
    screens_->forfeitButton()->clicked.Add(this, &AdsAgent::Close);
    screens_->clickThroughButton()->clicked.Add(this, &AdsAgent::ClickThrough);
    // The network loads rewarded videos by itself from the start.
    ScheduleRewardedLoad(settings.loadDelaySeconds);
}

void AdsAgent::OnUpdate() {
    // A pause freezes load timers and the ad on screen alike; both resume where they stopped.
    if (paused_ || !settings_) return;
    float dt = Time::unscaledDeltaTime();
    UpdateLoads(dt);
    UpdateShowing(dt);
}

// ---------------------------------------------------------------- loading

namespace {
// Counts a timer down; true on the frame it runs out.
bool RunsOut(float& timer, float dt) {
    // A negative timer is idle. With 0.03 left and frames of 0.02, the first call leaves 0.01 and
    // returns false; the second passes zero, parks the timer at -1 and returns true once. A delay
    // of 0 runs out on the next update.
    if (timer < 0) return false;
    timer -= dt;
    if (timer > 0) return false;
    timer = -1;
    return true;
}
AdsError NoFill() { return {AdsMediation::kErrorNoFill, "No ads to show"}; }
}  // namespace

void AdsAgent::UpdateLoads(float dt) {
    // Fail counts as filling here: the ad loads normally and is refused later, in ShowRefusal.
    bool fills = AdsMediation::fill() != AdsFill::None;
    if (RunsOut(interstitialLoadIn_, dt)) {
        // The flag is set before the event, so a handler that shows the interstitial at once finds
        // it ready.
        interstitialReady_ = fills;
        if (fills)
            AdsMediation::OnInterstitialReady.Raise();
        else
            AdsMediation::OnInterstitialLoadFailed.Raise(NoFill());
    }
    // RunsOut stands first so that the timer moves on whatever the other conditions say. A load
    // that ends without fill raises no event.
    if (RunsOut(rewardedLoadIn_, dt) && fills && !rewardedAvailable_) {
        rewardedAvailable_ = true;
        AdsMediation::OnRewardedVideoAvailabilityChanged.Raise(true);
    }
    if (RunsOut(bannerLoadIn_, dt)) {
        bannerLoaded_ = fills;
        if (!fills) {
            Log::Info("ads mediation: no banner to show");
            return;
        }
        // Applies the visibility last asked for, which may have been set while the banner was
        // still loading.
        screens_->SetBannerShown(bannerVisible_);
        RaiseImpression(AdUnit::Banner);
    }
}

void AdsAgent::LoadInterstitial() {
    // A request is dropped when an interstitial is ready or on its way, so repeated calls do not
    // restart the delay.
    if (interstitialReady_ || interstitialLoadIn_ >= 0) return;
    interstitialLoadIn_ = settings_->loadDelaySeconds;
}

void AdsAgent::ScheduleRewardedLoad(float delay) { rewardedLoadIn_ = delay; }

void AdsAgent::LoadBanner() {
    if (bannerLoaded_ || bannerLoadIn_ >= 0) return;
    bannerLoadIn_ = settings_->loadDelaySeconds;
}

void AdsAgent::SetBannerVisible(bool visible) {
    bannerVisible_ = visible;
    if (bannerLoaded_) screens_->SetBannerShown(visible);
}

bool AdsAgent::bannerShown() const { return screens_->IsBannerShown(); }

// ---------------------------------------------------------------- showing

// Why the network refuses a show, or nothing when it shows the ad.
std::optional<AdsError> AdsAgent::ShowRefusal(bool loaded, const char* notLoaded) const {
    // Tested before the loaded flag, because opening an ad clears that flag: a second show during
    // a video reports the ad on screen, not a missing one.
    if (showing_ != Showing::None) return AdsError{AdsMediation::kErrorShowFailed, "An ad is already showing"};
    if (!loaded) return AdsError{AdsMediation::kErrorNotReady, notLoaded};
    if (AdsMediation::fill() == AdsFill::Fail) return AdsError{AdsMediation::kErrorShowFailed, "Show failed"};
    return std::nullopt;
}

void AdsAgent::ShowInterstitial() {
    if (auto refusal = ShowRefusal(interstitialReady_, "No interstitial is ready"))
        AdsMediation::OnInterstitialShowFailed.Raise(*refusal);
    else
        OpenAd(Showing::Interstitial);
}

void AdsAgent::ShowRewardedVideo() {
    if (auto refusal = ShowRefusal(rewardedAvailable_, "No rewarded video is available"))
        AdsMediation::OnRewardedVideoShowFailed.Raise(*refusal);
    else
        OpenAd(Showing::RewardedVideo);
}

void AdsAgent::OpenAd(Showing kind) {
    bool rewarded = kind == Showing::RewardedVideo;
    // The slot is taken before any event goes out, so a show call made from one of the handlers
    // below is refused.
    showing_ = kind;
    elapsed_ = 0;
    completed_ = false;
    screens_->ShowBreak(rewarded, personalised_);
    screens_->ShowProgress(rewarded ? settings_->rewardedSeconds : settings_->interstitialSeconds,
                           rewarded ? settings_->rewardedSeconds : settings_->interstitialSeconds, rewarded);
    if (rewarded) {
        // The order is fixed at opening; changing the reward order later does not affect this
        // video.
        rewardedFirst_ = RewardedFirstThisTime();
        AdsMediation::OnRewardedVideoOpened.Raise();
        rewardedAvailable_ = false;
        AdsMediation::OnRewardedVideoAvailabilityChanged.Raise(false);
        RaiseImpression(AdUnit::RewardedVideo);
    } else {
        // The interstitial is used up here, and closing it starts no new load: the game has to
        // call LoadInterstitial again.
        interstitialReady_ = false;
        AdsMediation::OnInterstitialOpened.Raise();
        AdsMediation::OnInterstitialShowSucceeded.Raise();
        RaiseImpression(AdUnit::Interstitial);
    }
}

void AdsAgent::UpdateShowing(float dt) {
    if (showing_ == Showing::None) return;
    bool rewarded = showing_ == Showing::RewardedVideo;
    float length = rewarded ? settings_->rewardedSeconds : settings_->interstitialSeconds;
    elapsed_ += dt;
    screens_->ShowProgress(length - elapsed_, length, rewarded);
    // completed_ lets the end be handled once, though the ad stays open and elapsed_ keeps growing
    // until Close.
    if (completed_ || elapsed_ < length) return;
    completed_ = true;
    // In the other order the reward waits for Close, which raises it after the closed event.
    if (rewarded && rewardedFirst_) AdsMediation::OnRewardedVideoRewarded.Raise(Placement());
}

void AdsAgent::Close() {
    if (showing_ == Showing::None) return;
    Showing closing = showing_;
    showing_ = Showing::None;
    screens_->HideBreak();
    if (closing == Showing::Interstitial) {
        AdsMediation::OnInterstitialClosed.Raise();
        return;
    }
    AdsMediation::OnRewardedVideoClosed.Raise();
    if (completed_ && !rewardedFirst_) AdsMediation::OnRewardedVideoRewarded.Raise(Placement());
    // The next video starts loading only once this one is closed, whether or not it was watched to
    // the end.
    ScheduleRewardedLoad(settings_->reloadDelaySeconds);
}

void AdsAgent::ClickThrough() {
    if (showing_ == Showing::Interstitial) AdsMediation::OnInterstitialClicked.Raise();
    if (showing_ == Showing::RewardedVideo) AdsMediation::OnRewardedVideoClicked.Raise(Placement());
}

bool AdsAgent::RewardedFirstThisTime() {
    switch (AdsMediation::rewardOrder()) {
        case AdsRewardOrder::RewardedFirst:
            return true;
        case AdsRewardOrder::ClosedFirst:
            return false;
        case AdsRewardOrder::Alternate:
            break;
    }
    // Even counts put the reward first, so videos go rewarded, closed, rewarded and so on. The
    // count moves on when a video opens, even if it is then closed early, and stays put under the
    // two fixed orders.
    return completedVideos_++ % 2 == 0;
}

AdsPlacement AdsAgent::Placement() const { return {settings_->rewardedPlacement, "Reward", 1}; }

void AdsAgent::RaiseImpression(AdUnit unit) {
    AdsImpression impression;
    impression.adUnit = AdUnitName(unit);
    // Only rewarded videos carry a placement; the other units report an empty one.
    impression.placement = unit == AdUnit::RewardedVideo ? settings_->rewardedPlacement : "";
    impression.adNetwork = settings_->adNetwork;
    impression.personalised = personalised_;
    AdsMediation::OnImpressionData.Raise(impression);
}

}  // namespace engine
