// Whole-file reads and crash-safe replacement: a crash or kill at any moment leaves either the
// old or the new content under the target name, never a mix, and nothing is silently lost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed, NotRegular };

    // The whole content of file into out. On Failed and NotRegular, error says why (for the
    // caller's log line). Only a regular file is read: a FIFO or a device there is never waited on.
    static ReadStatus Read(const std::filesystem::path& file, std::string& out, std::string& error);

    // Writes text to a temporary file next to target, syncs it, renames it over target and syncs
    // the directory. When backup is not empty and target exists, the old target becomes backup
    // first (replacing it atomically too), so backup always holds a whole earlier version.
    // False, with error set, when target could not be replaced; target is then untouched.
    static bool Replace(const std::filesystem::path& target, std::string_view text, const std::filesystem::path& backup,
                        std::string& error);

    // Renames file to `file + suffix`, or to `file + suffix + "-2"`, "-3"... when that name is
    // taken: an existing file is never replaced. Returns the new path, or an empty path with
    // error set.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                           std::string& error);
};

}  // namespace engine
