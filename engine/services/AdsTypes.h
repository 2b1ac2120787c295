// The records the ads mediation service hands the game with its events.
#pragma once

#include <string>

namespace engine {

// The ad formats an application registers at initialisation.
enum class AdUnit { Interstitial, Banner, RewardedVideo };

// What the local network does with requests (the command line's --ads): fill them, have no
// ad to give (nothing ever becomes available), or fail every show.
enum class AdsFill { Fill, None, Fail };

// Which of a completed rewarded video's two events comes first. Real networks differ, so the
// default alternates and a game must accept both.
enum class AdsRewardOrder { RewardedFirst, ClosedFirst, Alternate };

enum class BannerSize { Standard };
enum class BannerPosition { Bottom };

// Why a load or a show failed.
struct AdsError {
    int code = 0;
    std::string description;
};

// An ad placement: where a rewarded video is shown and what it pays.
struct AdsPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// One ad shown to the player, reported to whoever measures ad revenue.
struct AdsImpression {
    std::string adUnit;  // "interstitial", "rewarded_video", "banner"
    std::string placement;
    std::string adNetwork;
    bool personalised = false;
    double revenue = 0;  // in US dollars
    // The record as one line of JSON text.
    std::string ToJsonText() const;
};

const char* AdUnitName(AdUnit unit);

}  // namespace engine
