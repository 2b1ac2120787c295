// The local record of what the outside services were told: `<data dir>/events.jsonl`, one JSON
// object a line ({"time": unix seconds, "session": id of this run, "kind": ..., fields...}).
// Each line reaches the file in one write, so a process killed at any moment leaves whole lines.
// A torn last line (a power loss mid-write) is closed off by the next append, so it never glues
// onto a good line, and readers skip it. Written by the analytics, attribution and social
// stand-ins; read back by the analytics uploader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    // Appends {"time", "session", "kind", ...fields}; fields must be a JSON object (or null).
    // False, with one log line per failure streak, when the file cannot be written.
    static bool Append(std::string_view kind, const Json& fields = nullptr);
    // Identifies this run's lines: random, fixed for the life of the process.
    static const std::string& Session();
    static std::filesystem::path FilePath();

    // Whole lines from byte `offset` on: up to `maxRecords` JSON objects that `keep` accepts,
    // and `end`, the offset just past the last line looked at. Lines that are not JSON objects
    // (a torn line) or that `keep` refuses are passed over; an unfinished last line is left.
    struct Batch {
        std::vector<std::string> records;
        uint64_t end = 0;
        int unreadable = 0;  // torn or garbled lines passed over
    };
    using RecordFilter = std::function<bool(const Json&)>;
    static Batch Read(const std::filesystem::path& path, uint64_t offset, size_t maxRecords, const RecordFilter& keep);

private:
    static inline bool failing_ = false;
};

}  // namespace engine
