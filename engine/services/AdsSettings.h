// The ads service's configuration asset (data/assets/services/): the application key the
// game registers with and how the local mediation network behaves. All times are real
// seconds, since ads run while the game's time may be slowed or held.
#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace engine {

class AdsSettings : public Asset {
public:
    static void RegisterType();

    // The application key of the mediation service: a secret, never logged in full.
    std::string appkey;

    float loadDelaySeconds = 1.5f;     // from a load request to ready (or to no fill)
    float reloadDelaySeconds = 2.0f;   // from a closed rewarded video to the next available one
    float interstitialSeconds = 5.0f;  // countdown before an interstitial can be closed
    float rewardedSeconds = 15.0f;     // length of a rewarded video; the reward needs all of it
    std::string rewardedClip;          // video clip played by a rewarded video (data/videos/)
    std::string rewardedPlacement = "DefaultRewardedVideo";
    std::string adNetwork = "house";
    std::string houseAdTitle;  // the ad shown by interstitials and rewarded videos
    std::string houseAdText;
    std::string bannerText;
    float bannerHeight = 150;     // reference units (1080-wide screen)
    int overlaySortOrder = 1000;  // above every game canvas
};

}  // namespace engine
