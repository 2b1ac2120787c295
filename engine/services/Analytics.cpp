/*
 * Records game events in the local event log and, when an endpoint is configured, lets a
 * background uploader send them on. Each event method first asks Accepting, which drops the event
 * before Initialize or during the start delay, and then hands its fields to Record. Record appends
 * to the log file and wakes the uploader, which reads the file itself. The uploader's messages
 * come back the other way and are logged by FlushUploaderLog. All state sits in one static object
 * that Shutdown resets for another start.
 */
#include "engine/services/Analytics.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/AnalyticsUploader.h"
#include "engine/services/EventLog.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const char* StatusName(Analytics::ProgressionStatus status) {
    switch (status) {
        case Analytics::ProgressionStatus::Start:
            return "start";
        case Analytics::ProgressionStatus::Complete:
            return "complete";
        case Analytics::ProgressionStatus::Fail:
            return "fail";
        case Analytics::ProgressionStatus::Undefined:
            // Leaves the switch to share the final return with values outside the enum. Having no
            // default lets the compiler warn about a new status without a name.
            break;
    }
    return "undefined";
}

const char* FlowName(Analytics::ResourceFlowType flow) {
    switch (flow) {
        case Analytics::ResourceFlowType::Source:
            return "source";
        case Analytics::ResourceFlowType::Sink:
            return "sink";
        case Analytics::ResourceFlowType::Undefined:
            break;
    }
    return "undefined";
}

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The scheme and host of a URL: enough to say where uploads go without its path or query.
std::string_view Origin(std::string_view url) {
    size_t host = url.find("://");
    // The search starts three characters past the start of "://", or the scheme's own slashes
    // would end the result. If nothing is found, the whole text is kept.
    size_t end = url.find_first_of("/?#", host == std::string_view::npos ? 0 : host + 3);
    return url.substr(0, end);
}

}  // namespace

// Defined here because the header only declares AnalyticsUploader, and deleting through unique_ptr
// needs the complete type.
Analytics::State::~State() = default;

Analytics::State& Analytics::state() {
    // Created on first use, so an endpoint override can be stored before Initialize runs.
    static State s;
    return s;
}

bool Analytics::IsUploadUrl(std::string_view url) {
    // The cast matters: the character tests are undefined for negative values, which bytes above
    // 127 can give where char is signed.
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
    return false;
}

void Analytics::Initialize(const AnalyticsSettings* settings) {
    State& s = state();
    if (s.initialized) return;
    static const AnalyticsSettings defaults;
    const AnalyticsSettings& config = settings ? *settings : defaults;
    s.initialized = true;
    // With the clock at 12.0 and a delay of 0.5, events are accepted from 12.5 on.
    s.readyAt = Time::unscaledTimeAsDouble() + config.readyDelaySeconds;
    Log::Info("Analytics: started; events are recorded in " + EventLog::FilePath().string());
    // The override is read only here, so setting it after Initialize has no effect on the running
    // uploader.
    std::string endpoint = s.endpointOverride.empty() ? config.endpoint : s.endpointOverride;
    if (!endpoint.empty()) StartUploader(config, endpoint);
}

void Analytics::StartUploader(const AnalyticsSettings& settings, const std::string& endpoint) {
    if (!IsUploadUrl(endpoint)) {
        Log::Error("Analytics: the upload endpoint is not an http or https URL; events stay local");
        return;
    }
    AnalyticsUploader::Options options;
    options.endpoint = endpoint;
    options.eventsFile = EventLog::FilePath();
    options.kindPrefix = kKindPrefix;
    // A negative size would become a huge count when the uploader converts it to size_t.
    options.batchSize = std::max(1, settings.batchSize);
    options.retrySeconds = settings.retrySeconds;
    options.maxRetrySeconds = settings.maxRetrySeconds;
    options.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    options.pollSeconds = settings.pollSeconds;
    Log::Info("Analytics: uploading events to " + std::string(Origin(endpoint)));
    // The constructor starts the upload thread at once, so the options must be complete by now.
    state().uploader = std::make_unique<AnalyticsUploader>(std::move(options));
}

bool Analytics::Accepting(std::string_view what) {
    State& s = state();
    if (!s.initialized) {
        // Normal without consent: said once, not for every event of the run.
        if (!s.loggedOff) Log::Info("Analytics: not initialised; events are not recorded");
        s.loggedOff = true;
        return false;
    }
    if (Time::unscaledTimeAsDouble() < s.readyAt) {
        // Early events are dropped, not queued, with a warning for each.
        Log::Warning("Analytics: still starting; event dropped: " + std::string(what));
        return false;
    }
    return true;
}

void Analytics::Record(std::string_view kind, const Json& fields) {
    // The append comes before the wake-up, because the uploader looks for the new event in the
    // file.
    EventLog::Append(std::string(kKindPrefix) + std::string(kind), fields);
    if (state().uploader) state().uploader->Notify();
    FlushUploaderLog();
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression) {
    if (!Accepting(progression)) return;
    Record("progression", {{"status", StatusName(status)}, {"progression", progression}});
}

void Analytics::NewDesignEvent(std::string_view eventId) {
    if (!Accepting(eventId)) return;
    Record("design", {{"eventId", eventId}});
}

void Analytics::NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId) {
    if (!Accepting(itemId)) return;
    Record("resource", {{"flow", FlowName(flow)},
                        {"currency", currency},
                        {"amount", amount},
                        {"itemType", itemType},
                        {"itemId", itemId}});
}

void Analytics::AdImpression(std::string_view impressionData) {
    if (!Accepting("ad impression")) return;
    Json data = Json::parse(impressionData, nullptr, /*allow_exceptions=*/false);
    // Text that is not valid JSON is kept as a plain JSON string, so the impression is still
    // recorded.
    Record("impression", {{"data", data.is_discarded() ? Json(impressionData) : data}});
}

void Analytics::FlushUploaderLog() {
    if (!state().uploader) return;
    for (const std::string& line : state().uploader->TakeMessages()) Log::Warning(line);
}

void Analytics::Shutdown() {
    // Must come before the reset, since waiting messages are destroyed with the uploader.
    FlushUploaderLog();
    State& s = state();
    // Waits for the upload thread to end. The endpoint override is left in place and applies to
    // the next Initialize.
    s.uploader.reset();
    s.initialized = false;
    s.loggedOff = false;
    s.readyAt = 0;
}

}  // namespace engine
