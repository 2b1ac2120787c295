// Where the game's data is when no --data names it: next to the program, as installed
// (<prefix>/bin/kickback reads <prefix>/share/kickback) or as built (data/ beside the binary).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kickback {

class GameDataLocation {
public:
    // The first of Candidates() that holds the game's project settings, or an empty path.
    static std::filesystem::path Find();
    // The folders looked at, in order, for the program at `program` (default: this one).
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& program = {});
};

}  // namespace kickback
