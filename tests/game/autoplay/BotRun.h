// Runs the autoplay bot on the real game scene headless, on a headless run's screen (the
// window's default 540x960): a data root (the game's own, or a copy of it whose level list is
// replaced), the saved record set to start at a normal level or a challenge level, and attempts
// counted until a win or a bound.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayBot.h"
#include "tests/support/GameFixture.h"

namespace bottest {

// A copy of the game's data whose normal level list is `levels` (template paths), with
// extra files (path relative to the data root, JSON text) written into it.
class LevelDataRoot {
public:
    LevelDataRoot(const std::vector<std::string>& levels,
                  const std::vector<std::pair<std::string, std::string>>& files);
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    kbtest::ScratchDir dir_{"kb_bot_data"};
};

// Two small levels written for the bot, in the level file format: BotOpen (the enemy in
// plain sight on the player's platform) and BotWall (a wall hides the enemy from the start;
// the enemy's platform is over it, so the level is won by a jump).
std::string OpenLevel();
std::string WallLevel();
// BotOutOfReach: the enemy stands on a ledge far above the level's walls, where no jump gets
// and no shot is seen.
std::string OutOfReachLevel();
// A copy of the game's data whose levels are BotOpen, BotOpen, BotWall, BotOutOfReach (levels
// 0 and 1 are the tutorials), for the caller to delete.
LevelDataRoot* NewBotLevelsRoot();

struct Attempt {
    bool finished = false;  // false: no result within the frame bound
    bool playable = true;   // false: the level's enemies are stand-ins no shot can kill
    AutoplayBot::Result result;        // the first attempt's
    std::vector<AutoplayBot::Result> results;  // every finished attempt
    std::vector<std::string> lines;    // what the bot printed
};

// One attempt in a fresh headless game started at normal level `level` (or at challenge
// index `level` when `challenge`), the random generator seeded with `seed`, played by the
// bot for at most `maxGameSeconds` of game time and as many seconds' worth of frames, or until
// `attempts` attempts have finished.
Attempt PlayOnce(const std::filesystem::path& dataRoot, int level, bool challenge, float maxGameSeconds,
                 uint64_t seed = 1, size_t attempts = 1);
// The number of templates in a level list file of the data root ("assets/levels/Levels.json").
int LevelCount(const std::filesystem::path& dataRoot, const std::string& listFile);

}  // namespace bottest
