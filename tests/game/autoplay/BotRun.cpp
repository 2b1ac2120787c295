/*
 * Builds small levels as JSON text, puts them into a scratch copy of the game's data, and lets the
 * autoplay bot play one headless game on such a data root. A run fixes the screen, seed and saved
 * record first, then loads the scene, and only then adds the bot as an input source. From there
 * the loop steps single frames and polls the bot's results until an attempt count or a bound is
 * reached. Screen size, prefs, the level-loaded event and the challenge flag live outside the run,
 * so the order of setting and undoing them matters.
 */
#include "tests/game/autoplay/BotRun.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/save/GameData.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/enemies/EnemyController.h"

using Korvel::LevelManagement::LevelLoadManager;

namespace {
constexpr float kFramesPerSecond = 60;  // the headless game's virtual clock
constexpr engine::Vec2 kHeadlessScreen{540, 960};  // a headless run's screen: the window's default size
}  // namespace

namespace bottest {

// The copy comes first so that the new list and the extra files land on top of it. Levels {"a",
// "b"} give the array [{"template": "a"}, {"template": "b"}]; paths go in unescaped, so they must
// hold no quotes or backslashes.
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

// Stores a whole fresh record, so nothing carries over from an earlier run. Challenge level 0 is
// stored as index -1.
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

// Every early return leaves `finished` false; `lines` then holds whatever was gathered so far.
// `out` is declared before the game, so it outlives the bot and the callbacks that write to it by
// reference.
Attempt PlayOnce(const std::filesystem::path& dataRoot, int level, bool challenge, float maxGameSeconds,
                 uint64_t seed, size_t attempts) {
    Attempt out;
    kbtest::HeadlessGame game(dataRoot);
    engine::Vec2 screen = engine::Input::screenSize();
    engine::Input::SetScreenSize(kHeadlessScreen);
    // Puts the previous screen size back on each return path, the early ones included.
    struct Restore {
        engine::Vec2 screen;
        ~Restore() { engine::Input::SetScreenSize(screen); }
    } restore{screen};
    // Seed and record are set before the scene loads, so what loading draws or reads already comes
    // from them.
    engine::Random::Seed(seed);
    StoreRecord(level, challenge);
    if (!game.LoadScene("Game")) {
        out.lines.push_back("the game scene did not load");
        return out;
    }
    auto owned = std::make_unique<AutoplayBot>([&](const std::string& line) { out.lines.push_back(line); });
    // The input system takes ownership on the next line; this pointer is kept to read the results
    // while the game lives.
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
    // Bounded by frames too: slow motion (or a stalled clock) stretches game time.
    const int maxFrames = int(maxGameSeconds * kFramesPerSecond);
    for (int i = 0;
         i < maxFrames && bot->results().size() < attempts && out.playable && engine::Time::timeAsDouble() < until; ++i)
        game.Frames(1);
    // The handler refers to the local `out`, so it must be gone before this function returns.
    LevelLoadManager::OnLevelLoaded.Remove(token);
    if (challenge) manager->challengeMode->SetValue(false);
    for (const std::string& e : game.dataErrors()) out.lines.push_back("data error: " + e);
    // Data errors are already collected by now, so a run without a result still reports them. The
    // check also guards front(), which needs a non-empty list. Fewer results than `attempts` still
    // count as finished.
    if (bot->results().empty()) return out;
    out.finished = true;
    out.result = bot->results().front();
    out.results = bot->results();
    return out;
}

// Boxes and an enemy of the templates, in the level file format.
namespace {

std::string Box(const char* name, const char* layer, const char* tag, float x, float y, float w, float h) {
    char text[512];
    std::snprintf(text, sizeof text,
                  R"({"name": "%s", "layer": "%s", "tag": "%s", "transform": {"position": [%g, %g, 0]},
                      "components": [{"type": "BoxCollider", "size": [%g, %g, 4]}]})",
                  name, layer, tag, x, y, w, h);
    return text;
}
// The box is 30 high around y = 5, so the side walls reach from -10 to 20.
std::string Limit(const char* name, float x) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"name": "%s", "transform": {"position": [%g, 5, 0]},
                      "components": [{"type": "LimitController"}, {"type": "BoxCollider", "size": [1, 30, 4]}]})",
                  name, x);
    return text;
}
std::string Enemy(float x, float y) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"template": "templates/Enemy", "name": "Enemy", "transform": {"position": [%g, %g, 0]}})", x, y);
    return text;
}
// The spawn child is written first, so each part can simply be prefixed with a comma and an empty
// `parts` still gives valid JSON. Its name must match the "ref" above.
std::string Level(const char* name, float spawnX, float spawnY, const std::vector<std::string>& parts) {
    std::string text =
        std::string(R"({"name": ")") + name +
        R"(", "components": [{"type": "Level", "playerSpawnPoint": {"ref": "PlayerSpawn"}}], "children": [)";
    char spawn[160];
    std::snprintf(spawn, sizeof spawn, R"({"name": "PlayerSpawn", "transform": {"position": [%g, %g, 0]}})", spawnX,
                  spawnY);
    text += spawn;
    for (const std::string& p : parts) text += ", " + p;
    return text + "]}";
}

}  // namespace

// The player starts left of a wall that hides the enemy; over the wall is the enemy's platform,
// flush with the wall (a gap narrower than the player would wedge it).
std::string WallLevel() {
    // The wall spans x -2.25 to -1.75 and its top is at y = 2; the goal platform runs from -1.75
    // to 7. Both platforms have their tops at y = 0.
    return Level("BotWall", -5, 0.1f,
                 {Box("Ground", "Ground", "Ground", 0, -8.5f, 40, 1),
                  Box("StartPlatform", "PlayerPlatform", "Platform", -5, -0.5f, 4, 1),
                  Box("Wall", "Platform", "Wall", -2, 0.75f, 0.5f, 2.5f),
                  Box("GoalPlatform", "PlayerPlatform", "Platform", 2.625f, -0.5f, 8.75f, 1), Limit("LeftLimit", -12),
                  Limit("RightLimit", 12), Enemy(5, 0)});
}
// One platform over the ground, the enemy in plain sight on it.
std::string OpenLevel() {
    return Level("BotOpen", -4, 0.1f,
                 {Box("Ground", "Ground", "Ground", 0, -8.5f, 40, 1),
                  Box("Platform", "PlayerPlatform", "Platform", 0, -0.5f, 16, 1), Limit("LeftLimit", -12),
                  Limit("RightLimit", 12), Enemy(4, 0)});
}

// The ledge is far over the walls' tops and the enemy off the screen: it never fires either.
std::string OutOfReachLevel() {
    // The ledge's top is at y = 40, twice the height at which the limits end.
    return Level("BotOutOfReach", -4, 0.1f,
                 {Box("Ground", "Ground", "Ground", 0, -8.5f, 40, 1),
                  Box("Platform", "PlayerPlatform", "Platform", 0, -0.5f, 16, 1),
                  Box("Ledge", "PlayerPlatform", "Platform", 0, 39.5f, 4, 1), Limit("LeftLimit", -12),
                  Limit("RightLimit", 12), Enemy(0, 40)});
}

LevelDataRoot* NewBotLevelsRoot() {
    // The list names templates without the extension, the files carry ".json". The first two
    // entries share one file.
    return new LevelDataRoot(
        {"levels/bot/BotOpen", "levels/bot/BotOpen", "levels/bot/BotWall", "levels/bot/BotOutOfReach"},
        {{"levels/bot/BotOpen.json", OpenLevel()},
         {"levels/bot/BotWall.json", WallLevel()},
         {"levels/bot/BotOutOfReach.json", OutOfReachLevel()}});
}

int LevelCount(const std::filesystem::path& dataRoot, const std::string& listFile) {
    std::ifstream in(dataRoot / listFile);
    // Parsing without exceptions turns a missing or malformed file into a value that is no object,
    // which counts as 0 levels.
    engine::Json list = engine::Json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("levelTemplates") || !list["levelTemplates"].is_array()) return 0;
    return int(list["levelTemplates"].size());
}

}  // namespace bottest
