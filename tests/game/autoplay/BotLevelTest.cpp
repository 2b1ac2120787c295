// The bot on the real game scene, over levels written for the test: a level it wins only by
// jumping (a wall hides the enemy from the start), the two tutorial levels played their way,
// and the line it prints.
#include <gtest/gtest.h>

#include <regex>

#include "tests/game/autoplay/BotRun.h"

namespace {

using bottest::Attempt;
using bottest::LevelDataRoot;
using bottest::PlayOnce;

// Boxes and an enemy of the templates, in the level file format.
std::string Box(const char* name, const char* layer, const char* tag, float x, float y, float w, float h) {
    char text[512];
    std::snprintf(text, sizeof text,
                  R"({"name": "%s", "layer": "%s", "tag": "%s", "transform": {"position": [%g, %g, 0]},
                      "components": [{"type": "BoxCollider", "size": [%g, %g, 4]}]})",
                  name, layer, tag, x, y, w, h);
    return text;
}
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

// The player starts left of a wall that hides the enemy; over the wall is the enemy's platform.
std::string WallLevel() {
    return Level("BotWall", -5, 0.1f,
                 {Box("Ground", "Ground", "Ground", 0, -8.5f, 40, 1),
                  Box("StartPlatform", "PlayerPlatform", "Platform", -5, -0.5f, 4, 1),
                  Box("Wall", "Platform", "Wall", -2, 0.75f, 0.5f, 2.5f),
                  Box("GoalPlatform", "PlayerPlatform", "Platform", 3, -0.5f, 8, 1), Limit("LeftLimit", -12),
                  Limit("RightLimit", 12), Enemy(5, 0)});
}
// One platform over the ground, the enemy in plain sight on it.
std::string OpenLevel() {
    return Level("BotOpen", -4, 0.1f,
                 {Box("Ground", "Ground", "Ground", 0, -8.5f, 40, 1),
                  Box("Platform", "PlayerPlatform", "Platform", 0, -0.5f, 16, 1), Limit("LeftLimit", -12),
                  Limit("RightLimit", 12), Enemy(4, 0)});
}

std::string Lines(const Attempt& a) {
    std::string all;
    for (const std::string& l : a.lines) all += l + "\n";
    return all;
}

class BotLevelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new LevelDataRoot({"levels/bot/BotOpen", "levels/bot/BotOpen", "levels/bot/BotWall"},
                                 {{"levels/bot/BotOpen.json", OpenLevel()}, {"levels/bot/BotWall.json", WallLevel()}});
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }
    static inline LevelDataRoot* root = nullptr;
};

TEST_F(BotLevelTest, WinsTheWallLevelByJumpingOverTheWall) {
    Attempt a = PlayOnce(root->path(), 2, false, 60);
    ASSERT_TRUE(a.finished) << "no result within a minute of game time; " << Lines(a);
    EXPECT_TRUE(a.result.won);
    EXPECT_EQ(a.result.level, 2);
    EXPECT_GE(a.result.shots, 2) << "a jump, then the shot";
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(a.lines[0], std::regex(R"(level 2: won, shots \d+, seconds \d+\.\d)"))) << a.lines[0];
}

TEST_F(BotLevelTest, PlaysBothTutorialLevelsTheirWay) {
    for (int level : {0, 1}) {
        Attempt a = PlayOnce(root->path(), level, false, 60);
        ASSERT_TRUE(a.finished) << "tutorial level " << level;
        EXPECT_TRUE(a.result.won) << "tutorial level " << level;
    }
}

}  // namespace
