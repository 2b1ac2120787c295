/*
 * Turns ad records and ad formats into the text forms used outside the program.
 */
#include "engine/services/AdsTypes.h"

#include "engine/data/Json.h"

namespace engine {

std::string AdsImpression::ToJsonText() const {
    Json j = {{"adUnit", adUnit},
              {"placement", placement},
              {"adNetwork", adNetwork},
              {"personalised", personalised},
              {"revenue", revenue}};
    // Called without an indent, dump puts the whole object on one line.
    return j.dump();
}

const char* AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::Banner:
            return "banner";
        case AdUnit::RewardedVideo:
            return "rewarded_video";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "unknown";
}

}  // namespace engine
