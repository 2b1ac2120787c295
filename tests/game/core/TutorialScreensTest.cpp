// The tutorial a new player meets: the hints of levels 0 and 1, pinned where the tap must go,
// and the video panel of levels 1, 8 and 23 with its skip after the loops.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/flow/GameManager.h"
#include "game/core/tutorial/SettingsVideoTutorial.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using Korvel::VideoTutorial::VideoTutorialManager;
using Step = GameManager::TutorialStep;

GameManager* Game() { return GameManager::Instance(); }
VideoTutorialManager* Video() { return engine::FindFirst<VideoTutorialManager>(true); }

// An object that does not exist counts as not shown, so a negative check also passes for a
// misspelled name. An object that is active itself but sits under an inactive parent is not shown
// either.
bool Shown(HeadlessGame& game, std::string_view name) {
    engine::SceneObject* o = game.Find(name);
    return o && o->activeInHierarchy();
}

// Goes through the hint because both the shoot and the jump hint have a part called HintTapZone,
// and a search by that name alone could give the wrong one. Only direct children are looked at.
// The result is null if the hint or the part is missing, and the callers use it unchecked.
engine::SceneObject* HintPart(HeadlessGame& game, std::string_view hint, std::string_view part) {
    engine::SceneObject* h = game.Find(hint);
    if (!h) return nullptr;
    for (const auto& child : h->children())
        if (child->name() == part) return child.get();
    return nullptr;
}

// Waits out the clip's loops, then taps the skip button and waits for the panel to go.
void SkipTheVideo(HeadlessGame& game) {
    // The limit is 2400 frames, or 40 seconds at 60 frames a second; clips or loop counts that
    // need longer would fail here. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_TRUE(game.FramesUntil([&] { return Shown(game, "ButtonSkipVideo"); }, 60 * 40)) << "no skip after the loops";
    game.Seconds(0.5f);  // the button's entrance
    game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonSkipVideo")));
    ASSERT_TRUE(game.FramesUntil([] { return !VideoTutorialManager::isActive; }, 120)) << "the panel stays up";
}

TEST(TutorialScreens, LevelZeroPinsTheShootHintOnTheEnemyAndATapThereFires) {
    HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 0));
    game.Seconds(1.5f);  // the camera settles on its tutorial framing
    EXPECT_TRUE(Shown(game, "ShootHint"));
    EXPECT_FALSE(Shown(game, "JumpHint"));
    EXPECT_FALSE(Shown(game, "AirShotHint"));
    EXPECT_FALSE(VideoTutorialManager::isActive) << "no video on level 0";

    auto* enemy = engine::FindFirst<EnemyController>();
    ASSERT_NE(enemy, nullptr);
    // The enemy is in the world and the ring is on the screen, so the enemy's centre is projected
    // first and the two are then compared in pixels.
    engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(enemy->WorldCapsuleCenter());
    engine::Vec2 ring = kbtest::ScreenCenterOf(HintPart(game, "ShootHint", "HintTapZone"));
    EXPECT_NEAR(ring.x, at.x, 2.0f);
    EXPECT_NEAR(ring.y, at.y, 2.0f);

    // One pulse takes two real seconds, slow motion or not.
    auto* zone = HintPart(game, "ShootHint", "HintTapZone")->Get<engine::UIImage>();
    // At a tenth of normal speed, 130 frames are about 2.2 real seconds but only 0.22 of game
    // time. A pulse running on game time would get through about a tenth of its cycle and miss the
    // limits below.
    engine::Time::SetTimeScale(0.1f);
    // Each starts at the opposite end of the alpha range, so the first frame already replaces them
    // with real values.
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 130; ++frame) {  // a little over two seconds at 60 frames a second
        game.Frames(1);
        lowest = std::min(lowest, zone->color.a);
        highest = std::max(highest, zone->color.a);
    }
    engine::Time::SetTimeScale(1);
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);

    // Taps the position measured before the pulse, which is the point just shown to lie on the
    // enemy.
    game.Tap(ring);
    game.Frames(2);
    EXPECT_EQ(Game()->tutorialStep, Step::end) << "the tap where the hint points is the tutorial shot";
    EXPECT_FALSE(Shown(game, "ShootHint"));
}

TEST(TutorialScreens, LevelOneShowsTheVideoFirstThenTheJumpHintInTheLowerThird) {
    HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 1));
    game.Seconds(0.5f);
    EXPECT_TRUE(VideoTutorialManager::isActive);
    EXPECT_FALSE(Shown(game, "JumpHint")) << "the hints wait behind the video";
    EXPECT_FALSE(Shown(game, "ButtonSkipVideo")) << "no skip before the loops";
    // Compares the clip pointers themselves: level 1 plays the first entry of the list, and levels
    // 8 and 23 the next two.
    EXPECT_EQ(Video()->videoPlayer->clip(), Video()->settings->videos[0]);

    SkipTheVideo(game);
    game.Seconds(0.2f);
    ASSERT_TRUE(Shown(game, "JumpHint"));
    // Screen y grows upwards from the bottom edge, so a point inside the jump zone has a y below
    // this value.
    float zoneTop = engine::Input::screenSize().y / GameManager::kJumpZoneDivisor;
    engine::Vec2 hand = kbtest::ScreenCenterOf(HintPart(game, "JumpHint", "HintTapZone"));
    EXPECT_LT(hand.y, zoneTop) << "the hint points inside the zone where a jump tap counts";
    engine::Vec2 zone = kbtest::ScreenCenterOf(HintPart(game, "JumpHint", "JumpZone"));
    EXPECT_LT(zone.y, zoneTop);

    auto* zoneImage = HintPart(game, "JumpHint", "JumpZone")->Get<engine::UIImage>();
    // The alpha at rest, taken before the missed tap, so that both the flash and the return from
    // it are measured against it.
    float zoneAlpha = zoneImage->color.a;
    // Keeps the x of the hint and changes only the height, so the height alone makes this tap
    // miss.
    game.Tap({hand.x, engine::Input::screenSize().y * 0.6f});
    game.Frames(2);
    EXPECT_EQ(Game()->tutorialStep, Step::jump_first) << "a tap above the zone does not jump";
    EXPECT_GT(zoneImage->color.a, zoneAlpha + 0.2f) << "but the zone flashes";
    game.Seconds(1);
    EXPECT_NEAR(zoneImage->color.a, zoneAlpha, 1e-3f) << "and settles back";

    // The same x as the missed tap, now at the hint's own height, moves the tutorial on to its
    // next step.
    game.Tap(hand);
    game.Frames(2);
    EXPECT_EQ(Game()->tutorialStep, Step::jump_second) << "a tap where the hint points jumps";
    EXPECT_FALSE(Shown(game, "JumpHint"));
}

TEST(TutorialScreens, LaterVideoLevelsPlayTheirMovingClipAndOfferTheSkipAfterTheLoops) {
    for (int level : {8, 23}) {
        // A new game for each level, so neither the video state nor the tutorial progress of level
        // 8 reaches level 23.
        HeadlessGame game;
        ASSERT_TRUE(kbtest::StartGameAt(game, level));
        game.Seconds(0.5f);
        ASSERT_TRUE(VideoTutorialManager::isActive) << "level " << level;
        const engine::VideoClip* clip = Video()->videoPlayer->clip();
        EXPECT_EQ(clip, Video()->settings->videos[level == 8 ? 1 : 2]) << "level " << level;
        ASSERT_TRUE(clip && clip->isRecorded()) << "level " << level << ": recorded footage";
        // Kept as an image of its own and not as a reference, since the player's output is read
        // again a second later and must be compared with this earlier picture.
        engine::Image early = Video()->videoPlayer->output();
        game.Seconds(1.0f);
        EXPECT_NE(Video()->videoPlayer->output().rgba, early.rgba) << "level " << level << ": the clip moves";

        // Stops inside the last loop before the skip. About 1.5 seconds have passed already, so
        // with three loops of a 4 second clip this reaches 9.5 of 12 seconds. The clip has to be
        // longer than those 1.5 seconds, or the wait would run past the last loop.
        game.Seconds(clip->duration * float(Video()->settings->cyclesBeforeSkip - 1));
        EXPECT_FALSE(Shown(game, "ButtonSkipVideo")) << "level " << level << ": not before the last loop ends";
        SkipTheVideo(game);
        EXPECT_FALSE(Video()->container->activeSelf()) << "level " << level;
    }
}

TEST(TutorialScreens, OutOfRangeHintsAndALaterVideoFirstLeaveTheHintsAloneAndAVideoLeftAloneCloses) {
    HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    // One index past the last hint and one below the first; neither may show a hint or break the
    // game.
    Korvel::GameUI::UITutorialScreens::OnShow.Raise(5);
    Korvel::GameUI::UITutorialScreens::OnShow.Raise(-1);
    game.Frames(1);
    EXPECT_FALSE(Shown(game, "ShootHint"));
    EXPECT_FALSE(Shown(game, "JumpHint"));
    EXPECT_FALSE(Shown(game, "AirShotHint"));

    auto* hints = engine::FindFirst<Korvel::GameUI::UITutorialScreens>(true);
    // Raised by hand with index 1, on a level where the first video has not been shown in this
    // game.
    VideoTutorialManager::OnShowVideo.Raise(1);
    game.Seconds(0.5f);
    EXPECT_TRUE(VideoTutorialManager::isActive);
    EXPECT_TRUE(hints->sceneObject()->activeSelf()) << "video 0 was never shown: the hints stay";

    const auto* settings = Video()->settings;
    // The skip has to come up before the panel closes by itself, or the player would never be
    // offered it.
    ASSERT_GT(settings->cyclesBeforeClose, settings->cyclesBeforeSkip);
    // The half second waited above comes on top of the loops and the closing delay, and is the
    // margin of this check.
    game.Seconds(settings->videos[1]->duration * float(settings->cyclesBeforeClose) + settings->delayShowTutorialBack);
    EXPECT_FALSE(VideoTutorialManager::isActive) << "left alone, the video closes after its loops";
}

}  // namespace
