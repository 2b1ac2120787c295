/*
 * Log silencing and a lazily made scratch directory for the harnesses.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace kbfuzz {

void QuietLogs() { engine::Log::SetQuiet(true); }

const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kickback-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern then holds the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace kbfuzz
