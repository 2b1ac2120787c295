#include "engine/services/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

namespace engine {
namespace {

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Writes all of `line` with O_APPEND, so concurrent writers and a kill never interleave lines.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ssize_t written = ::write(fd, line.data(), line.size());
    if (written < 0) error = std::strerror(errno);
    ::close(fd);
    if (written >= 0 && size_t(written) != line.size()) error = "short write";
    return written >= 0 && size_t(written) == line.size();
}

}  // namespace

const std::string& EventLog::Session() {
    static const std::string session = [] {
        // Not the game's seeded generator: two runs with one --seed are still two sessions.
        std::random_device device;
        std::mt19937_64 bits(uint64_t(device()) << 32 ^ device());
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
        return std::string(text);
    }();
    return session;
}

std::filesystem::path EventLog::FilePath() { return DataDir::Path() / kFileName; }

bool EventLog::Append(std::string_view kind, const Json& fields) {
    Json record = {{"time", UnixSeconds()}, {"session", Session()}, {"kind", std::string(kind)}};
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) record[key] = value;
    std::string error;
    bool ok = AppendLine(FilePath(), record.dump() + "\n", error);
    if (!ok && !failing_) Log::Error("EventLog: cannot write " + FilePath().string() + ": " + error);
    failing_ = !ok;
    return ok;
}

}  // namespace engine
