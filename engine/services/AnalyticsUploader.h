// The analytics stand-in's background uploader: sends the analytics lines of events.jsonl to an
// HTTP endpoint in batches (POST, a JSON array of the recorded objects) and moves its sent
// position past a batch only once the server acknowledged it (2xx). The position lives in a
// file beside the log (events.jsonl.offset, replaced atomically), so what was not acknowledged
// is sent again after a failure, while offline, or by the next run.
//
// Hand-over: the game never gives this thread anything but a wake-up. The thread reads the log
// file itself (EventLog writes whole lines with one append each) and writes only its offset
// file; it touches no game or engine state and does not log. Its log lines wait in a
// mutex-guarded outbox that the main thread empties (TakeMessages).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AnalyticsUploader {
public:
    struct Options {
        std::string endpoint;  // an http:// or https:// URL (checked by the caller)
        std::filesystem::path eventsFile;
        std::string kindPrefix;  // only lines whose "kind" starts with it are sent
        int batchSize = 50;
        double retrySeconds = 2;
        double maxRetrySeconds = 60;
        double requestTimeoutSeconds = 10;
        double pollSeconds = 5;
    };

    explicit AnalyticsUploader(Options options);
    // Stops the thread (an upload in flight is abandoned, its lines stay unsent) and joins it.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // New lines were appended: look now rather than at the next poll.
    void Notify();
    // Log lines the thread produced since the last call (main thread).
    std::vector<std::string> TakeMessages();
    // Bytes of the log the server has acknowledged (or that held nothing to send).
    uint64_t sentOffset() const { return sentOffset_.load(); }

    static std::filesystem::path OffsetFileFor(const std::filesystem::path& eventsFile);

private:
    void Run();
    // Waits up to `seconds` for a wake-up; false once stopping.
    bool Wait(double seconds, bool wakeOnNotify);
    void SaveOffset(uint64_t offset);
    void Say(std::string line);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;            // guarded by mutex_
    bool notified_ = false;            // guarded by mutex_
    std::vector<std::string> outbox_;  // guarded by mutex_
    std::atomic<bool> abort_{false};   // read by the transfer's progress callback
    std::atomic<uint64_t> sentOffset_{0};
    std::thread thread_;
};

}  // namespace engine
