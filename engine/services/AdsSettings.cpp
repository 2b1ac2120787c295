/*
 * Describes the ads settings to the reflection system, tying data keys to members so that an asset
 * can fill them.
 */
#include "engine/services/AdsSettings.h"

#include "engine/data/Reflect.h"

namespace engine {

// The strings are the names used in the data, so changing one breaks existing assets even if the
// member stays the same. A new setting needs its own Field line here.
void AdsSettings::RegisterType() {
    Reflect<AdsSettings>("AdsSettings")
        .Field("appkey", &AdsSettings::appkey)
        .Field("loadDelaySeconds", &AdsSettings::loadDelaySeconds)
        .Field("reloadDelaySeconds", &AdsSettings::reloadDelaySeconds)
        .Field("interstitialSeconds", &AdsSettings::interstitialSeconds)
        .Field("rewardedSeconds", &AdsSettings::rewardedSeconds)
        .Field("rewardedClip", &AdsSettings::rewardedClip)
        .Field("rewardedPlacement", &AdsSettings::rewardedPlacement)
        .Field("adNetwork", &AdsSettings::adNetwork)
        .Field("houseAdTitle", &AdsSettings::houseAdTitle)
        .Field("houseAdText", &AdsSettings::houseAdText)
        .Field("bannerText", &AdsSettings::bannerText)
        .Field("bannerHeight", &AdsSettings::bannerHeight)
        .Field("overlaySortOrder", &AdsSettings::overlaySortOrder);
}

}  // namespace engine
