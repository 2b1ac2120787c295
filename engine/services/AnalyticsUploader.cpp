#include "engine/services/AnalyticsUploader.h"

#ifdef __EMSCRIPTEN__
// The browser build has no threads and no HTTP client of its own: the events stay in the local
// log, and the one line says so.

namespace engine {

std::filesystem::path AnalyticsUploader::OffsetFileFor(const std::filesystem::path& eventsFile) {
    return std::filesystem::path(eventsFile.string() + ".offset");
}

AnalyticsUploader::AnalyticsUploader(Options options) : options_(std::move(options)) {
    Say("Analytics upload: not available in the browser; events stay local");
}

AnalyticsUploader::~AnalyticsUploader() = default;

void AnalyticsUploader::Notify() {}

}  // namespace engine

#else
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/core/SharedLibrary.h"
#include "engine/services/EventLog.h"

namespace engine {
namespace {

constexpr long kHttpOkFirst = 200;
constexpr long kHttpOkLast = 299;
constexpr double kMillisPerSecond = 1000.0;

// libcurl is opened on first use (a run that uploads nothing does not load it and the TLS and
// directory libraries it pulls in); its header gives the types and constants only.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    bool ready = false;

    bool Load(std::string& error) {
        static SharedLibrary lib;
        return lib.Open("libcurl.so.4", error) && lib.Bind(global_init, "curl_global_init", error) &&
               lib.Bind(easy_init, "curl_easy_init", error) && lib.Bind(easy_setopt, "curl_easy_setopt", error) &&
               lib.Bind(easy_perform, "curl_easy_perform", error) &&
               lib.Bind(easy_strerror, "curl_easy_strerror", error) &&
               lib.Bind(easy_getinfo, "curl_easy_getinfo", error) &&
               lib.Bind(easy_cleanup, "curl_easy_cleanup", error) &&
               lib.Bind(slist_append, "curl_slist_append", error) &&
               lib.Bind(slist_free_all, "curl_slist_free_all", error);
    }
};

// Loaded and initialised once; the global initialisation is not thread-safe in libcurl, so the
// first uploader does it on the main thread, before any transfer thread exists.
const CurlApi& Curl() {
    static const CurlApi api = [] {
        CurlApi a;
        std::string error;
        a.ready = a.Load(error) && a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return a;
    }();
    return api;
}

// libcurl treats a smaller return value as a write error, so the full size is reported though the
// answer is thrown away.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

int AbortWhenStopping(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl abandon the transfer, so the destructor need not wait for
    // the request timeout.
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

uint64_t LoadOffset(const std::filesystem::path& offsetFile, const std::filesystem::path& eventsFile) {
    uint64_t offset = 0;
    // A missing or unreadable position file leaves 0, which sends the log from its start.
    std::ifstream(offsetFile) >> offset;
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(eventsFile, ec);
    // A shorter log than the position means the log was replaced: all of it is unsent.
    return ec || size < offset ? 0 : offset;
}

bool KindStartsWith(const Json& record, const std::string& prefix) {
    auto kind = record.find("kind");
    // The type is tested first because get_ref throws on a value that is not a string.
    return kind != record.end() && kind->is_string() && kind->get_ref<const std::string&>().starts_with(prefix);
}

std::string JsonArray(const std::vector<std::string>& records) {
    std::string body = "[";
    // The records are already JSON text, so they are joined with commas and not encoded again:
    // {"a":1} and {"b":2} become [{"a":1},{"b":2}].
    for (size_t i = 0; i < records.size(); ++i) body += (i ? "," : "") + records[i];
    return body + "]";
}

// One handle for the thread's life, so the connection is reused between batches.
CURL* OpenHandle(const AnalyticsUploader::Options& options, std::atomic<bool>& abort, curl_slist*& headers) {
    if (!Curl().ready) return nullptr;
    CURL* curl = Curl().easy_init();
    if (!curl) return nullptr;
    headers = Curl().slist_append(nullptr, "Content-Type: application/json");
    // No "100 Continue" round trip before each batch.
    headers = Curl().slist_append(headers, "Expect:");
    auto timeoutMs = long(options.requestTimeoutSeconds * kMillisPerSecond);
    Curl().easy_setopt(curl, CURLOPT_URL, options.endpoint.c_str());
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The endpoint is configuration: only the web schemes, and no redirect elsewhere.
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    return curl;
}

// Sends one batch; true on a 2xx answer. `status` describes the outcome for the log.
bool Post(CURL* curl, const std::string& body, std::string& status) {
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    CURLcode result = Curl().easy_perform(curl);
    if (result != CURLE_OK) {
        status = Curl().easy_strerror(result);
        return false;
    }
    long code = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    status = "HTTP " + std::to_string(code);
    return code >= kHttpOkFirst && code <= kHttpOkLast;
}

}  // namespace

std::filesystem::path AnalyticsUploader::OffsetFileFor(const std::filesystem::path& eventsFile) {
    return std::filesystem::path(eventsFile.string() + ".offset");
}

AnalyticsUploader::AnalyticsUploader(Options options) : options_(std::move(options)) {
    Curl();
    sentOffset_ = LoadOffset(OffsetFileFor(options_.eventsFile), options_.eventsFile);
    thread_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the change cannot fall between Wait's test and its sleep,
        // which would lose the wake-up.
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    thread_.join();
}

void AnalyticsUploader::Notify() {
    {
        std::lock_guard lock(mutex_);
        // The flag outlasts the signal: a call made during a transfer lets the next idle wait
        // return at once.
        notified_ = true;
    }
    wake_.notify_all();
}

bool AnalyticsUploader::Wait(double seconds, bool wakeOnNotify) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                   [&] { return stopping_ || (wakeOnNotify && notified_); });
    // A retry wait leaves the flag set, so an event recorded meanwhile is still noticed
    // afterwards.
    if (wakeOnNotify) notified_ = false;
    return !stopping_;
}

void AnalyticsUploader::SaveOffset(uint64_t offset) {
    // Written beside and renamed over: a kill leaves the old or the new position, never half.
    // The position is published only after the file, so whoever sees it sees it kept.
    std::filesystem::path target = OffsetFileFor(options_.eventsFile);
    std::filesystem::path temporary = target.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        std::string text = std::to_string(offset) + "\n";
        // The data is forced to disk before the rename, or a crash could leave the new name on an
        // empty file.
        ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
        ::close(fd);
        ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!ok) Say("Analytics upload: cannot save the sent position in " + target.string());
    // Advances even if saving failed, so this run does not repeat the batch; a later start would
    // resume from the older saved position.
    sentOffset_ = offset;
}

void AnalyticsUploader::Run() {
    curl_slist* headers = nullptr;
    CURL* curl = OpenHandle(options_, abort_, headers);
    if (!curl) return Say("Analytics upload: cannot start the HTTP client; events stay local");
    auto keep = [this](const Json& record) { return KindStartsWith(record, options_.kindPrefix); };
    double backoff = options_.retrySeconds;
    bool failing = false;
    uint64_t offset = sentOffset_;
    for (;;) {
        EventLog::Batch batch = EventLog::Read(options_.eventsFile, offset, size_t(options_.batchSize), keep);
        if (batch.end == offset) {
            if (!Wait(options_.pollSeconds, true)) break;
            continue;
        }
        std::string status;
        if (!batch.records.empty() && !Post(curl, JsonArray(batch.records), status)) {
            if (!failing) Say("Analytics upload: " + status + "; events kept and sent again later");
            failing = true;
            if (!Wait(backoff, false)) break;
            backoff = std::min(backoff * 2, options_.maxRetrySeconds);
            continue;
        }
        if (failing) Say("Analytics upload: the server accepts events again");
        if (batch.unreadable > 0)
            Say("Analytics upload: skipped " + std::to_string(batch.unreadable) + " unreadable line(s)");
        failing = false;
        backoff = options_.retrySeconds;
        offset = batch.end;
        SaveOffset(offset);
    }
    Curl().slist_free_all(headers);
    Curl().easy_cleanup(curl);
}

}  // namespace engine

#endif

namespace engine {

std::vector<std::string> AnalyticsUploader::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(outbox_, {});
}

void AnalyticsUploader::Say(std::string line) {
    std::lock_guard lock(mutex_);
    outbox_.push_back(std::move(line));
}

}  // namespace engine
