// The game-analytics SDK stand-in: progression, design and resource events (and ad
// impressions), accepted only once Initialize has been called and the SDK has had
// `readyDelaySeconds` of real time to start; earlier events are dropped, as the real SDK drops
// them (which is why the game delays a level start sent right after consent). Accepted events
// become lines of events.jsonl with a kind starting "analytics."; with an upload endpoint
// configured, a background AnalyticsUploader sends them on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace engine {

class AnalyticsSettings;
class AnalyticsUploader;

class Analytics {
public:
    enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
    enum class ResourceFlowType : int { Undefined = 0, Source = 1, Sink = 2 };

    static constexpr const char* kKindPrefix = "analytics.";

    // Starts the SDK (once a run; later calls do nothing). Null settings: the defaults.
    static void Initialize(const AnalyticsSettings* settings);
    static bool IsInitialized() { return state().initialized; }

    static void NewProgressionEvent(ProgressionStatus status, std::string_view progression);
    static void NewDesignEvent(std::string_view eventId);
    static void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId);
    // An ad impression as the ads SDK reports it (its data, JSON text).
    static void AdImpression(std::string_view impressionData);

    // --analytics-endpoint: replaces the settings' endpoint (empty: keep it).
    static void SetEndpointOverride(std::string url) { state().endpointOverride = std::move(url); }
    // An upload endpoint must be an http:// or https:// URL with a host and no spaces.
    static bool IsUploadUrl(std::string_view url);

    // Writes the uploader's pending log lines (main thread).
    static void FlushUploaderLog();
    // Stops the uploader and forgets the run's start (end of program, tests).
    static void Shutdown();

private:
    struct State {
        bool initialized = false;
        double readyAt = 0;  // unscaled time from which events are accepted
        bool loggedOff = false;
        std::string endpointOverride;
        std::unique_ptr<AnalyticsUploader> uploader;
        ~State();
    };
    static State& state();
    static bool Accepting(std::string_view what);
    static void Record(std::string_view kind, const Json& fields);
    static void StartUploader(const AnalyticsSettings& settings, const std::string& endpoint);
};

}  // namespace engine
