// The running ads mediation agent: a persistent object made by AdsMediation::Init that holds
// the network's state (what is loaded, what is on screen), moves its timers on in real time
// each frame and raises AdsMediation's events. Its screens are built by AdsScreens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/AdsTypes.h"

namespace engine {

class AdsSettings;
class AdsScreens;

class AdsAgent final : public Component {
public:
    enum class Showing { None, Interstitial, RewardedVideo };

    AdsAgent();
    ~AdsAgent() override;

    void Configure(const AdsSettings& settings, std::string appKey, bool personalised);
    void SetPersonalised(bool personalised) { personalised_ = personalised; }
    void SetPaused(bool paused) { paused_ = paused; }

    void LoadInterstitial();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void LoadBanner();
    void SetBannerVisible(bool visible);

    bool interstitialReady() const { return interstitialReady_; }
    bool rewardedAvailable() const { return rewardedAvailable_; }
    Showing showing() const { return showing_; }
    bool bannerShown() const;
    // Real seconds the ad on screen has played.
    float elapsed() const { return elapsed_; }
    AdsScreens& screens() { return *screens_; }

    void OnUpdate() override;

private:
    void UpdateLoads(float dt);
    void UpdateShowing(float dt);
    std::optional<AdsError> ShowRefusal(bool loaded, const char* notLoaded) const;
    void OpenAd(Showing kind);
    void Close();
    void ClickThrough();
    void FinishRewarded();
    void ScheduleRewardedLoad(float delay);
    void RaiseImpression(AdUnit unit);
    AdsPlacement Placement() const;
    bool RewardedFirstThisTime();

    const AdsSettings* settings_ = nullptr;
    std::string appKey_;
    bool personalised_ = false;
    bool paused_ = false;
    std::unique_ptr<AdsScreens> screens_;

    float interstitialLoadIn_ = -1;  // < 0: no load under way
    bool interstitialReady_ = false;
    float rewardedLoadIn_ = -1;
    bool rewardedAvailable_ = false;
    float bannerLoadIn_ = -1;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = true;

    Showing showing_ = Showing::None;
    float elapsed_ = 0;
    bool completed_ = false;
    bool rewardedFirst_ = true;  // the order for the video on screen
    int completedVideos_ = 0;    // alternates the order
};

}  // namespace engine
