// Configuration of the game-analytics stand-in: how soon after start-up it accepts events and,
// when `endpoint` is set (off by default; --analytics-endpoint overrides it), how its uploader
// sends the recorded events. Data: {"type": "AnalyticsSettings", ...}.
#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace engine {

class AnalyticsSettings : public Asset {
public:
    // The SDK takes a moment to start: events sent sooner after Initialize are dropped.
    float readyDelaySeconds = 0.5f;
    std::string endpoint;           // http:// or https:// URL; empty: events stay local
    int batchSize = 50;             // events per request
    float retrySeconds = 2.0f;      // first wait after a refused upload; doubles per failure
    float maxRetrySeconds = 60.0f;  // longest wait between attempts
    float requestTimeoutSeconds = 10.0f;
    float pollSeconds = 5.0f;  // look for new lines at least this often

    static void RegisterType();
};

}  // namespace engine
