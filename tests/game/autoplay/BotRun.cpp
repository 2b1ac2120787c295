#include "tests/game/autoplay/BotRun.h"

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ScoreManager.h"
#include "game/enemies/EnemyController.h"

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

Attempt PlayOnce(const std::filesystem::path& dataRoot, int level, bool challenge, float maxGameSeconds) {
    Attempt out;
    kbtest::HeadlessGame game(dataRoot);
    StoreRecord(level, challenge);
    if (!game.LoadScene("Game")) {
        out.lines.push_back("the game scene did not load");
        return out;
    }
    auto owned = std::make_unique<AutoplayBot>([&](const std::string& line) { out.lines.push_back(line); });
    AutoplayBot* bot = owned.get();
    game.engine().System<engine::InputSystem>().AddSource(std::move(owned));
    if (challenge) {
        GameManager* manager = engine::FindFirst<GameManager>();
        if (!manager || !manager->challengeMode) return out;
        manager->challengeMode->SetValue(true);
    }
    double until = engine::Time::timeAsDouble() + maxGameSeconds;
    while (bot->results().empty() && engine::Time::timeAsDouble() < until) game.Frames(1);
    if (getenv("BOT_DEBUG")) {
        GameManager* m = engine::FindFirst<GameManager>();
        fprintf(stderr, "frames %llu time %f status %d\n", (unsigned long long)engine::Time::frameCount(),
                engine::Time::timeAsDouble(), m ? int(m->status) : -1);
        fprintf(stderr, "score %d / %d\n", ScoreManager::Instance()->Current(), ScoreManager::Instance()->Target());
        for (auto* e : engine::FindAll<EnemyController>(true))
            fprintf(stderr, "enemy %s dead %d at %.2f %.2f\n", e->sceneObject()->name().c_str(), e->dead,
                    e->transform().position().x, e->transform().position().y);
        for (auto* o : engine::FindAllWithTag("Enemy")) fprintf(stderr, "tagged %s\n", o->name().c_str());
        for (auto& l : game.log().all()) fprintf(stderr, "log: %s\n", l.c_str());
    }
    if (challenge) {
        if (GameManager* manager = engine::FindFirst<GameManager>()) manager->challengeMode->SetValue(false);
    }
    for (const std::string& e : game.dataErrors()) out.lines.push_back("data error: " + e);
    for (const std::string& e : game.log().errors()) out.lines.push_back("error: " + e);
    if (bot->results().empty()) return out;
    out.finished = true;
    out.result = bot->results().front();
    return out;
}

}  // namespace bottest
