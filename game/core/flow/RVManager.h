// The rewarded-video gateway: every rewarded request of the game comes through here. With ads
// on, the video is shown through the ads manager, which calls back once the video has both paid
// out and closed (never when it was closed early or none was available); with ads off the
// reward is granted at once. Requests and the first watched videos are reported to analytics.
#pragma once

#include <functional>
#include <string>

#include "engine/services/AdsTypes.h"
#include "game/core/Singleton.h"

class GameSignal;
class SharedBool;

class RVManager : public Singleton<RVManager> {
public:
    using PlacementCallback = std::function<void(const engine::AdsPlacement*)>;

    SharedBool* force_no_ads = nullptr;       // the signal form grants at once while it is true
    GameSignal* OnNoRWVideoAvailable = nullptr;  // held for the scene; the ads manager reports a missing video
    bool firstRewardedNewSession = true;      // no rewarded video of this run reported yet
    GameSignal* _eventToRaise = nullptr;      // what the running signal-form request raises on reward

    const std::string& ad_name() const { return adName_; }
    void set_ad_name(std::string name) { adName_ = std::move(name); }

    // The code form; the callback runs at most once, only when the reward is earned.
    void RequestRV(std::function<void()> callback, const std::string& placement);
    void RequestRV(PlacementCallback callback, const std::string& placement);
    // The signal form, for scene wiring: raises `event` on reward.
    void RequestRV(GameSignal* event);
    void RaiseEvent(const engine::AdsPlacement* placement);

    void GAClickedOnReward(const std::string& name);
    void GAFirstRewarded(const engine::AdsPlacement& placement);

    // The rewarded event of the ads network is heard from the first start on, for good (a
    // handler of a destroyed gateway is skipped).
    void OnStart() override;

    static void RegisterType();

private:
    static bool AdsOn();
    static void SendDesignEvent(const std::string& prefix);

    std::string adName_;
};
