// Start-up as the program does it, in-process: data, the loader scene, the game scene.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "tests/support/ScratchDir.h"

TEST(BootTest, TheLoaderSceneHandsOverToTheGameScene) {
    // The game scene reads the saved record: keep it off the user's own store.
    kbtest::ScratchDir prefsDir("kickback-boot");
    engine::Prefs::ResetForTests(prefsDir.path());
    {
        engine::Engine engine;
        engine::RegisterEngineDataTypes();
        RegisterGameTypes();
        ASSERT_TRUE(engine::InitData(KB_SOURCE_DATA_DIR));
        ASSERT_EQ(engine.project().buildList, (std::vector<std::string>{"Loader", "Game"}));
        engine.LoadScene(0);
        engine.ApplyPendingSceneLoad();
        EXPECT_EQ(engine.activeScene().name(), "Loader");
        engine.RunFrames(120);  // the loader waits about a second
        EXPECT_EQ(engine.activeScene().name(), "Game");
        EXPECT_NE(Korvel::EventManager::instance(), nullptr);
    }
}
