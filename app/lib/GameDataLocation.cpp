/*
 * Builds the list of possible data folders from the program's own path and picks the first that
 * contains the project file.
 */
#include "app/lib/GameDataLocation.h"

#include <system_error>

namespace kickback {
namespace {
constexpr const char* kProjectFile = "project.json";
}  // namespace

std::vector<std::filesystem::path> GameDataLocation::Candidates(const std::filesystem::path& program) {
    std::error_code error;
    std::filesystem::path self = program.empty() ? std::filesystem::read_symlink("/proc/self/exe", error) : program;
    // An unreadable link leaves the path empty, so there are no candidates and Find returns an
    // empty path.
    if (self.empty()) return {};
    std::filesystem::path dir = self.parent_path();
    return {(dir / ".." / "share" / "kickback").lexically_normal(), dir / "data"};
}

std::filesystem::path GameDataLocation::Find() {
    for (const std::filesystem::path& dir : Candidates()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(dir / kProjectFile, error)) return dir;
    }
    return {};
}

}  // namespace kickback
