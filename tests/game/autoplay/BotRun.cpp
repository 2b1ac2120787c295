#include "tests/game/autoplay/BotRun.h"

#include <fstream>
#include <memory>

#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoadManager.h"
#include "game/enemies/EnemyController.h"

using Korvel::LevelManagement::LevelLoadManager;

namespace bottest {

LevelDataRoot::LevelDataRoot(const std::vector<std::string>& levels,
                             const std::vector<std::pair<std::string, std::string>>& files) {
    dir_.CopyFrom(KB_SOURCE_DATA_DIR);
    std::string list = R"({"type": "LevelSetTemplate", "levelTemplates": [)";
    for (size_t i = 0; i < levels.size(); ++i)
        list += (i ? ", " : "") + std::string(R"({"template": ")") + levels[i] + "\"}";
    list += "]}";
    dir_.Write("assets/levels/Levels.json", list);
    for (const auto& [file, text] : files) dir_.Write(file, text);
}

namespace {

void StoreRecord(int level, bool challenge) {
    GameData record;
    record.Initialize();
    if (challenge)
        record.LastChallengeIndex = level - 1;  // the next challenge played is LastChallengeIndex + 1
    else
        record.LastUnlockedLevel = level;
    engine::Prefs::SetString("0.9", record.ToJson().dump());
}

}  // namespace

Attempt PlayOnce(const std::filesystem::path& dataRoot, int level, bool challenge, float maxGameSeconds,
                 uint64_t seed) {
    Attempt out;
    kbtest::HeadlessGame game(dataRoot);
    engine::Random::Seed(seed);
    StoreRecord(level, challenge);
    if (!game.LoadScene("Game")) {
        out.lines.push_back("the game scene did not load");
        return out;
    }
    auto owned = std::make_unique<AutoplayBot>([&](const std::string& line) { out.lines.push_back(line); });
    AutoplayBot* bot = owned.get();
    game.engine().System<engine::InputSystem>().AddSource(std::move(owned));
    GameManager* manager = engine::FindFirst<GameManager>();
    if (challenge && (!manager || !manager->challengeMode)) return out;
    if (challenge) manager->challengeMode->SetValue(true);
    // Stand-in enemies carry the tag the win target counts but no controller a shot kills.
    engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] {
        if (!engine::FindAllWithTag("Enemy").empty() && engine::FindAll<EnemyController>().empty())
            out.playable = false;
    });
    double until = engine::Time::timeAsDouble() + maxGameSeconds;
    while (bot->results().empty() && out.playable && engine::Time::timeAsDouble() < until) game.Frames(1);
    LevelLoadManager::OnLevelLoaded.Remove(token);
    if (challenge) manager->challengeMode->SetValue(false);
    for (const std::string& e : game.dataErrors()) out.lines.push_back("data error: " + e);
    if (bot->results().empty()) return out;
    out.finished = true;
    out.result = bot->results().front();
    return out;
}

int LevelCount(const std::filesystem::path& dataRoot, const std::string& listFile) {
    std::ifstream in(dataRoot / listFile);
    engine::Json list = engine::Json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("levelTemplates") || !list["levelTemplates"].is_array()) return 0;
    return int(list["levelTemplates"].size());
}

}  // namespace bottest
