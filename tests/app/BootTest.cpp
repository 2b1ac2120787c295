// Start-up as the program does it, in-process: data, the loader scene with the consent
// dialog a fresh player is asked (where the law applies, the default), the game scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/data/DataStartup.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/ConsentDialog.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/ServicesTypes.h"
#include "engine/ui/UIRect.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"

namespace {

void QueuePointer(engine::InputEvent::Type type, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::Queue(e);
}

}  // namespace

TEST(BootTest, TheLoaderSceneAsksForConsentThenHandsOverToTheGameScene) {
    // The game scene reads the saved record: keep it off the user's own store.
    std::filesystem::path prefsDir =
        std::filesystem::temp_directory_path() / ("kickback-boot-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefsDir);
    engine::Prefs::ResetForTests(prefsDir);
    engine::ConsentStore::SetPossiblyInEEA(true);
    {
        engine::Engine engine;
        engine.System<engine::InputSystem>();
        engine::RegisterEngineDataTypes();
        RegisterServicesTypes();
        RegisterGameTypes();
        ASSERT_TRUE(engine::InitData(KB_SOURCE_DATA_DIR));
        ASSERT_EQ(engine.project().buildList, (std::vector<std::string>{"Loader", "Game"}));
        engine.LoadScene(0);
        engine.ApplyPendingSceneLoad();
        EXPECT_EQ(engine.activeScene().name(), "Loader");
        engine.RunFrames(120);
        EXPECT_EQ(engine.activeScene().name(), "Loader") << "the loader waits for the player's answer";
        engine::SceneObject* accept = engine::FindObject(engine::ConsentDialog::kAcceptButtonName);
        ASSERT_NE(accept, nullptr);
        engine::Vec2 at = accept->Get<engine::UIRect>()->screenRect().center();
        QueuePointer(engine::InputEvent::Type::PointerDown, at);
        engine.RunFrame();
        QueuePointer(engine::InputEvent::Type::PointerUp, at);
        engine.RunFrames(60);  // past the second since start: the game scene loads 0.3 s later
        EXPECT_EQ(engine.activeScene().name(), "Game");
        EXPECT_NE(Korvel::EventManager::instance(), nullptr);
    }
    std::filesystem::remove_all(prefsDir);
}
