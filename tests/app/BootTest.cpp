// Start-up as the program does it: the first scene of the build list (the loader) with the
// consent dialog a fresh player is asked where the law applies (the default), then the game
// scene.
#include <gtest/gtest.h>

#include "engine/services/ConsentDialog.h"
#include "engine/ui/UIRect.h"
#include "game/core/EventManager.h"
#include "tests/support/GameFixture.h"

TEST(BootTest, TheLoaderSceneAsksForConsentThenHandsOverToTheGameScene) {
    kbtest::HeadlessGame game;  // the saved record stays off the user's own store
    engine::Engine& engine = game.engine();
    // The loader opens the run and hands over to the scene after it.
    const std::vector<std::string>& scenes = engine.project().buildList;
    ASSERT_GE(scenes.size(), 2u);
    ASSERT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 2), (std::vector<std::string>{"Loader", "Game"}));
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
    EXPECT_EQ(engine.activeScene().name(), "Loader");
    game.Frames(120);
    EXPECT_EQ(engine.activeScene().name(), "Loader") << "the loader waits for the player's answer";
    engine::SceneObject* accept = game.Find(engine::ConsentDialog::kAcceptButtonName);
    ASSERT_NE(accept, nullptr);
    game.Tap(accept->Get<engine::UIRect>()->screenRect().center());
    game.Frames(60);  // past the first second: the game scene loads 0.3 s after the answer
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_NE(Korvel::EventManager::instance(), nullptr);
}
