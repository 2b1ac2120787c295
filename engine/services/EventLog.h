// The local record of what the outside services were told: `<data dir>/events.jsonl`, one JSON
// object a line ({"time": unix seconds, "session": id of this run, "kind": ..., fields...}).
// Each line reaches the file in one write, so a process killed at any moment leaves whole lines
// (a reader skips a torn last line after a power loss). Written by the analytics, attribution
// and social stand-ins.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

private:
    static inline bool failing_ = false;
};

}  // namespace engine
