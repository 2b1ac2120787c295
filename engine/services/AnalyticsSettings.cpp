/*
 * Describes the analytics settings to the reflection system, so that an asset can set them by
 * name.
 */
#include "engine/services/AnalyticsSettings.h"

#include "engine/data/Reflect.h"

namespace engine {

// Members keep the defaults from their declarations until data sets them. Existing assets depend
// on these key strings.
void AnalyticsSettings::RegisterType() {
    Reflect<AnalyticsSettings>("AnalyticsSettings")
        .Field("readyDelaySeconds", &AnalyticsSettings::readyDelaySeconds)
        .Field("endpoint", &AnalyticsSettings::endpoint)
        .Field("batchSize", &AnalyticsSettings::batchSize)
        .Field("retrySeconds", &AnalyticsSettings::retrySeconds)
        .Field("maxRetrySeconds", &AnalyticsSettings::maxRetrySeconds)
        .Field("requestTimeoutSeconds", &AnalyticsSettings::requestTimeoutSeconds)
        .Field("pollSeconds", &AnalyticsSettings::pollSeconds);
}

}  // namespace engine
