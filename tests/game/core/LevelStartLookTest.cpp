// What a player sees when a level has just been set up, before the first touch: no magazine
// thrown about, the gun's laser not buried in the floor, the world progress strip clear of
// every enemy, and no panel of the finished level left over the new one.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/Simple.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/SkinProgressionManager.h"
#include "tests/support/GameScene.h"

namespace {

// Subtracts the magazines still waiting in the pool from the number the pool was set up with, so
// with 10 set up and 8 waiting the result is 2. The index from the tag is used unchecked, so the
// scene must hold a pool tagged "GunMagazine".
int MagazinesOut() {
    PoolManager* pool = PoolManager::Instance();
    int index = pool->IndexByTag("GunMagazine");
    return pool->objects[size_t(index)].BaseCardinality - int(pool->availableObjects[size_t(index)].size());
}

// Goes through levels 2 to 31, each in a new game, so nothing from one level can shift the camera
// or the enemies of another.
TEST(LevelStartLook, TheWorldProgressStripCoversNoEnemy) {
    constexpr float kHeadHeight = 2.0f;  // a standing character's height above its feet, world units
    for (int level = 2; level < 32; ++level) {
        kbtest::HeadlessGame game;
        ASSERT_TRUE(kbtest::StartGameAt(game, level)) << level;
        game.Seconds(1.0f);
        engine::SceneObject* strip = game.Find("Strip");
        ASSERT_NE(strip, nullptr);
        engine::Box2 band = strip->Get<engine::UIRect>()->screenRect();
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        for (EnemyController* enemy : engine::FindAll<EnemyController>()) {
            engine::Vec3 feet = enemy->transform().position();
            engine::Vec2 low = cam->WorldToScreenPoint(feet).xy();
            engine::Vec2 high = cam->WorldToScreenPoint(feet + engine::Vec3{0, kHeadHeight, 0}).xy();
            // The enemy is taken as an upright line from feet to head: only the x of the feet is
            // compared, and the two y ranges meet when the head is at or above the band's bottom
            // and the feet at or below its top. With a band from 100 to 140, an enemy from 90 to
            // 120 overlaps, and one from 20 to 80 does not.
            bool overlaps = low.x >= band.min.x && low.x <= band.max.x && high.y >= band.min.y && low.y <= band.max.y;
            EXPECT_FALSE(overlaps) << "level " << level << ": the strip (" << band.min.y << " to " << band.max.y
                                   << ") covers " << enemy->sceneObject()->name() << " (" << low.y << " to " << high.y
                                   << ")";
        }
    }
}

// Checks a sample of levels untouched for 1.5 seconds, then on level 2 goes on to aim, so that a
// laser which simply never shows would fail too.
TEST(LevelStartLook, NoMagazineFliesAndTheLaserIsNotInTheFloorBeforeTheFirstAim) {
    for (int level : {2, 3, 5, 8, 12, 17, 24}) {
        kbtest::HeadlessGame game;
        ASSERT_TRUE(kbtest::StartGameAt(game, level)) << level;
        game.Seconds(1.5f);
        EXPECT_EQ(MagazinesOut(), 0) << "level " << level << ": a magazine was thrown at the start";
        auto* gun = dynamic_cast<Guns::Simple*>(PlayerController::Instance->GunController());
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->Laser);
        engine::Vec3 beam = gun->Laser->transform().right();
        // A laser scaled to almost nothing along its own x axis counts as hidden, and its
        // direction then does not matter.
        bool shown = gun->Laser->transform().localScale().x > 0.01f;
        // For a direction of length 1, a y of -0.5 is 30 degrees below the horizontal; a visible
        // beam must be flatter than that or point up.
        EXPECT_TRUE(!shown || beam.y > -0.5f)
            << "level " << level << ": the laser points down into the floor (" << beam.x << ", " << beam.y << ")";
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
        if (level != 2) continue;
        // The first aim brings the sight out, along the aim.
        ASSERT_TRUE(kbtest::TapToPlay(game));
        engine::Vec2 screen = engine::Input::screenSize();
        game.Press(screen * 0.5f);
        // The finger goes from the middle to nine tenths of both sides: on a 1000 by 2000 screen,
        // from (500, 1000) to (900, 1800). The release below uses the same point, so it adds no
        // movement.
        game.Drag({screen.x * 0.9f, screen.y * 0.9f});
        game.Seconds(0.5f);
        EXPECT_GT(gun->Laser->transform().localScale().x, 0.01f) << "the sight shows once aimed";
        EXPECT_GT(gun->Laser->transform().right().y, 0) << "and goes up, where the finger is";
        game.Release({screen.x * 0.9f, screen.y * 0.9f});
    }
}

// Wins level 2, continues from the popup and looks at the panels at the first frame that finds
// level 3 in PreIntro, when a leftover would be seen.
TEST(LevelStartLook, TheFinishedLevelsPanelsAreGoneWhenTheNextLevelIsUp) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    ASSERT_TRUE(kbtest::TapToPlay(game));
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    // Set by hand, in place of the player's own way to the platform.
    PlayerController::Instance->_onPlatform = true;
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    auto* skin = engine::FindFirst<SkinProgressionManager>();
    ASSERT_TRUE(complete && skin);
    ASSERT_TRUE(game.FramesUntil([&] { return !complete->Hidden; }, 600));
    game.Seconds(1.5f);
    // The dimming must really have been there, or finding it gone later would prove nothing.
    ASSERT_GT(complete->panelBackGround->color.a, 0.5f) << "the game is dimmed behind the popup";
    game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonContinue")));
    ASSERT_TRUE(game.FramesUntil(
        [] {
            return LevelManager::Instance()->Current() == 3 &&
                   GameManager::Instance()->status == GameManager::Status::PreIntro;
        },
        300));
    EXPECT_EQ(complete->panelBackGround->color.a, 0) << "no dimming over the new level";
    EXPECT_FALSE(complete->animator->sceneObject()->activeInHierarchy()) << "no popup over the new level";
    EXPECT_EQ(skin->group->alpha, 0) << "no skin progress over the new level";
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

}  // namespace
