// `kickback --balance-report FILE`: the autoplay bot's first tries at every normal level and
// challenge, each from a fresh save in a scratch directory of its own (the player's data
// directory is never opened), one child process per try, written up as FILE (Markdown) with
// its chart beside it (FILE's name with .svg) and the economy's pace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/balance/LevelRun.h"

namespace kickback {

struct AppOptions;

class BalanceReportRun {
public:
    static constexpr double kTrySeconds = 300;  // game time a try gets to win or die

    struct Try {
        bool challenge = false;
        int level = 0;
        uint64_t seed = 0;
    };

    // Every normal level in [first, last] (all when last < 0) with seeds 1..seeds; the
    // challenges too when the whole campaign is asked for.
    static std::vector<Try> Tries(const std::filesystem::path& dataRoot, int seeds, int first, int last);
    // Plays the tries, at most `jobs` at once; the runs come back in the tries' order.
    static std::vector<LevelRun> Play(const std::filesystem::path& dataRoot, const std::vector<Try>& tries, int jobs);
    // Writes the report of these runs to `file` and its chart next to it; false (after a line
    // on stderr) when a file cannot be written or the data does not load.
    static bool Write(const std::filesystem::path& dataRoot, const std::vector<LevelRun>& runs,
                      const std::filesystem::path& file);
    // The whole command; the program's exit status.
    static int Run(const AppOptions& options);

private:
    static LevelRun PlayOne(const std::filesystem::path& dataRoot, const Try& t);
};

}  // namespace kickback
