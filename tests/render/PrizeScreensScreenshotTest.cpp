// The screens between levels that this game's prizes and skins add, as a player sees them:
// the skin progress bar under the level complete popup, a revealed skin with its get and lose
// buttons, and the prize chests closed and opened. The pictures go to $KB_SCREENSHOT_DIR when
// set (docs/screenshots), else a temp dir.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataPaths.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Sprite.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/player/PlayerController.h"
#include "game/economy/SkinManager.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

constexpr int kShownSkin = 3;  // the crown: a skin that reads at a glance

using kbtest::PixelAt;
using kbtest::Rgb;
using kbtest::Shoot;
using kbtest::ShotPath;

// A pixel at a point given in reference units (1080 x 1920) from the bottom-left corner.
Rgb At(const engine::Image& img, float x, float y) {
    float unit = float(img.width) / 1080.0f;
    return PixelAt(img, int(x * unit), int(y * unit));
}

// Gun icons are drawn with the shop's screens; a catalogue gun whose icon is not there yet
// shows the prize's generic gun picture.
void GiveMissingGunIconsThePrizePicture() {
    auto* set = engine::AssetDatabase::Load<GunSet>("assets/guns/GunSet");
    for (GunObject* gun : set->set)
        if (gun && !std::filesystem::exists(engine::DataPaths::Resolve(gun->iconOn)))
            gun->iconOn = "sprites/kui/prize_gun.svg";
}

void WinTheLevel(kbtest::HeadlessGame& game) {
    ASSERT_TRUE(kbtest::TapToPlay(game));
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    PlayerController::Instance->_onPlatform = true;
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_TRUE(game.FramesUntil([&] { return !complete->Hidden; }, 300));
}

void ShootScreens(int width, int height, bool all) {
    kbtest::HeadlessGame game;
    engine::WindowOpenResult opened = kbtest::ShowGame(game, width, height);
    if (opened.status == engine::WindowOpenStatus::NoDisplay) GTEST_SKIP() << opened.message;
    ASSERT_TRUE(opened.ok()) << opened.message;
    std::string size = "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    GiveMissingGunIconsThePrizePicture();
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));

    WinTheLevel(game);
    KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance();
    if (all) {
        kit->ShowSkinProgression(0.45f, 0.7f, nullptr);
        game.Seconds(1.25f);  // the pulse and the fade in over, the bar half way
        engine::Image filling = Shoot("skin_progress" + size);
        Rgb bar = At(filling, 540 - 300 + 90 + 40, 110 + 95);  // the bar's filled left end
        EXPECT_GT(bar.r, bar.g + 60) << "the pink fill of the bar: " << bar;
    }
    kit->ShowSkinProgression(0.9f, 1.15f, SkinManager::Instance()->GetSkinPreview(kShownSkin));
    game.Seconds(3.5f);  // filled, revealed, and the lose button in
    engine::Image revealed = Shoot("skin_revealed" + size);
    Rgb get = At(revealed, 540 + 150, 960 - 250);
    EXPECT_GT(get.r, get.b + 60) << "the orange get button: " << get;
    kit->HideLevelCompleted();
    game.Seconds(1.0f);

    engine::AssetDatabase::Load<GameSignal>("assets/signals/EnteredInGetPrizeState")->Raise();
    game.Seconds(0.3f);
    engine::Image closed = Shoot(std::string("prize_chests") + (all ? "_540x960.png" : "_1080x1920.png"));
    Rgb chest = At(closed, 540, 960 - 330 + 60);
    EXPECT_GT(chest.r, chest.b + 60) << "the wooden chest in the middle: " << chest;
    if (!all) return;
    for (const char* name : {"ButtonChest1", "ButtonChest0", "ButtonChest2"}) {
        game.Tap(kbtest::ScreenCenterOf(game.Find(name)));
        game.Seconds(0.9f);
    }
    Shoot("prize_chests_open_540x960.png");
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

TEST(PrizeScreensScreenshot, SkinProgressAndChestsAt540x960) { ShootScreens(540, 960, true); }
TEST(PrizeScreensScreenshot, SkinRevealAndChestsAt1080x1920) { ShootScreens(1080, 1920, false); }

}  // namespace
