/*
 * Works out where the program keeps its data and creates that directory when it is first asked
 * for. Set stores an override and marks the cached answer stale; the next Path call chooses
 * between override and default, caches the result and creates the directory.
 */
#include "engine/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "kickback";

struct DataDirState {
    std::filesystem::path override;
    std::filesystem::path resolved;
    bool ready = false;
};

DataDirState& State() {
    static DataDirState state;
    return state;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The user database may have no entry for this user, so both the entry and its directory field
    // are checked.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

void DataDir::Set(std::filesystem::path dir) {
    DataDirState& s = State();
    s.override = std::move(dir);
    s.ready = false;
}

std::filesystem::path DataDir::Default() {
    // A relative value is ignored and the home directory is used instead; "/data" gives
    // "/data/kickback".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kAppFolder;
    std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        Log::Warning("No home directory is known: keeping the data in ./kickback");
        return kAppFolder;
    }
    return home / ".local" / "share" / kAppFolder;
}

const std::filesystem::path& DataDir::Path() {
    DataDirState& s = State();
    if (s.ready) return s.resolved;
    s.resolved = s.override.empty() ? Default() : s.override;
    // Marked ready before the directory is created, so a failure is logged once and not on each
    // call.
    s.ready = true;
    std::error_code error;
    std::filesystem::create_directories(s.resolved, error);
    if (error) Log::Error("The data directory " + s.resolved.string() + " couldn't be created: " + error.message());
    return s.resolved;
}

}  // namespace engine
