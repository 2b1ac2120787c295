#include "engine/services/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

namespace engine {
namespace {

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Read at most this much of the log per batch: a batch is a few dozen short lines.
constexpr size_t kReadChunkBytes = 1 << 20;

// True when the file is empty or ends with a newline (no torn line from an earlier run).
bool EndsWithNewline(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n';
}

// Writes all of `line` with O_APPEND, so concurrent writers and a kill never interleave lines.
bool AppendLine(const std::filesystem::path& path, std::string line, std::string& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!EndsWithNewline(fd)) line.insert(line.begin(), '\n');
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

EventLog::Batch EventLog::Read(const std::filesystem::path& path, uint64_t offset, size_t maxRecords,
                               const RecordFilter& keep) {
    Batch batch;
    batch.end = offset;
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(std::streamoff(offset))) return batch;
    std::string chunk(kReadChunkBytes, '\0');
    in.read(chunk.data(), std::streamsize(chunk.size()));
    chunk.resize(size_t(in.gcount()));
    size_t start = 0;
    while (batch.records.size() < maxRecords) {
        size_t newline = chunk.find('\n', start);
        if (newline == std::string::npos) break;  // unfinished: maybe still being written
        std::string_view line(chunk.data() + start, newline - start);
        Json record = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (!record.is_object())
            ++batch.unreadable;
        else if (!keep || keep(record))
            batch.records.emplace_back(line);
        start = newline + 1;
        batch.end = offset + start;
    }
    return batch;
}

}  // namespace engine
