// The challenge screens, the in-play skip button and the skip's rewarded video as a player
// sees them, at the phone's two sizes. The pictures go to $KB_SCREENSHOT_DIR when set
// (docs/screenshots), else a temp dir.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/AdsSettings.h"
#include "engine/services/ConsentDialog.h"
#include "engine/ui/Button.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/player/PlayerController.h"
#include "game/ui_kit/ChallengeScreen.h"
#include "game/ui_kit/KUIActions.h"
#include "game/core/save/SaveManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::PixelAt;
using kbtest::Rgb;
using kbtest::Shoot;
using kbtest::ShotPath;
using Status = GameManager::Status;

// The pixel at the centre of a UI element, as drawn.
Rgb CenterPixel(const engine::Image& img, const engine::SceneObject* o) {
    // The centre is cut down to whole pixels. It is a point of the game's screen while the picture
    // covers the whole window; the two match here because both window sizes are 9:16, so the safe
    // area starts at (0, 0).
    engine::Vec2 c = kbtest::ScreenCenterOf(o);
    return PixelAt(img, int(c.x), int(c.y));
}

GameManager* Game() { return GameManager::Instance(); }

// A windowed game and the steps the pictures are taken between.
class ShotGame {
public:
    // False means the test can't go on, for one of two reasons. Without a display skipReason says
    // why and the caller skips. With other errors the EXPECT has already recorded a failure and
    // skipReason stays empty; EXPECT is used because ASSERT can't return a value from a bool
    // method.
    bool Open(int width, int height) {
        engine::WindowOpenResult opened = kbtest::ShowGame(game, width, height);
        if (opened.status == engine::WindowOpenStatus::NoDisplay) {
            skipReason = opened.message;
            return false;
        }
        EXPECT_TRUE(opened.ok()) << opened.message;
        return opened.ok();
    }
    // Level 7 is started but not played to its end: the win is staged by setting the status and
    // raising the action of the win screen's continue button. An ASSERT that fails here returns
    // from this helper alone, and the calling test runs on.
    void OfferAfterLevelSeven() {
        ASSERT_TRUE(kbtest::StartGameAt(game, 7));
        PlayWithoutDying();  // the start screen goes
        // The status must be set before the action is raised, so that whatever listens to it finds
        // a game that has just been won.
        Game()->status = Status::Celebrating;
        KUI::KUIActions::WinContinueButtonPressedAction.Raise();
        game.Seconds(1);
    }
    // From the loader to the game's start screen, answering the consent dialog by tapping it
    // (again, while it is still up: a tap as the dialog comes in may land before it takes taps).
    bool BootThroughTheConsentDialog() {
        if (!game.LoadScene("Loader")) return false;
        // Up to 40 tries of at most 30 frames each, so about 1200 frames in all. A try taps the
        // accept button if it is up, and the loop ends as soon as a GameManager exists.
        for (int tries = 0; tries < 40; ++tries) {
            if (engine::SceneObject* accept = game.Find(engine::ConsentDialog::kAcceptButtonName))
                if (accept->activeInHierarchy()) game.Tap(kbtest::ScreenCenterOf(accept));
            if (game.FramesUntil([] { return GameManager::InstanceOrNull() != nullptr; }, 30)) break;
        }
        // InstanceOrNull is used because the manager may not exist yet. If the tries ran out, this
        // last wait still runs and its result tells the caller that the boot failed.
        return game.FramesUntil([] {
            GameManager* g = GameManager::InstanceOrNull();
            return g && g->status == Status::MainMenu;
        });
    }
    // The screen must be in the scene, as the first lookup is used without a check. Looking below
    // the screen keeps equal names on other screens apart.
    engine::SceneObject* Find(const char* screen, const char* name) { return game.Find(screen)->FindDeep(name); }
    void Tap(const char* screen, const char* name) {
        engine::SceneObject* b = Find(screen, name);
        ASSERT_TRUE(b && b->activeInHierarchy()) << name;
        game.Tap(kbtest::ScreenCenterOf(b));
        game.Frames(1);
    }
    // Brings a freshly started level from its start screen into play. The order matters: wait for
    // the menu, clear a tutorial that may lie over it, tap to play, then make the player immortal.
    // It is called again after each new level start.
    void PlayWithoutDying() {
        ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
        // Level 8 opens with a video tutorial; the player skips it.
        game.Frames(2);
        // Hiding the video takes some frames, so the tap to play waits until the tutorial is no
        // longer active, 120 frames at most.
        if (Korvel::VideoTutorial::VideoTutorialManager::isActive) {
            Korvel::VideoTutorial::VideoTutorialManager::OnHideVideo.Raise();
            ASSERT_TRUE(game.FramesUntil([] { return !Korvel::VideoTutorial::VideoTutorialManager::isActive; }, 120));
        }
        ASSERT_TRUE(kbtest::TapToPlay(game));
        PlayerController::Instance->canDie = false;
    }

    kbtest::HeadlessGame game;
    std::string skipReason;
};

TEST(OfferScreensScreenshotTest, TheChallengeScreensAndTheSkipButtonAt540x960) {
    ShotGame f;
    if (!f.Open(540, 960)) GTEST_SKIP() << f.skipReason;
    kbtest::HeadlessGame& game = f.game;

    f.OfferAfterLevelSeven();
    engine::Image offer = Shoot("challenge_offer_540x960.png");
    // Rows count from the bottom, so 480 + 20 + 270 = 770 lies in the upper part of the 960 rows;
    // x = 270 is the middle column.
    Rgb header = PixelAt(offer, 270, 960 / 2 + 20 + 270);
    EXPECT_GT(header.b, header.g + 40) << "the purple header band: " << header;
    // Colours are judged by the gap between two channels, not by exact values, so shading may
    // vary: g = 180 with r = 120 passes, as 180 > 160.
    Rgb play = CenterPixel(offer, f.Find("ChallengeOffer", "ButtonAcceptChallenge"));
    EXPECT_GT(play.g, play.r + 40) << "the green play button: " << play;
    Rgb coin = CenterPixel(offer, f.Find("ChallengeOffer", "CoinImage"));
    EXPECT_GT(coin.r, coin.b + 80) << "the gold coin of the reward: " << coin;

    f.Tap("ChallengeOffer", "ButtonAcceptChallenge");
    f.PlayWithoutDying();
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    PlayerController::Instance->_onPlatform = true;
    // The screen object is found before it is shown; shown() is then polled for up to 600 frames.
    auto* complete = game.Find("ChallengeComplete")->Get<KUI::ChallengeScreen>();
    ASSERT_TRUE(game.FramesUntil([&] { return complete->shown(); }, 600));
    game.Seconds(0.9f);  // the coins burst out
    engine::Image won = Shoot("challenge_complete_540x960.png");
    Rgb goOn = CenterPixel(won, f.Find("ChallengeComplete", "ButtonChallengeContinue"));
    EXPECT_GT(goOn.g, goOn.r + 40) << "the continue button is up: " << goOn;

    f.Tap("ChallengeComplete", "ButtonChallengeContinue");
    // Starts a second challenge without another offer. The flag goes in before StartGame so that
    // the level starts as a challenge, and its loss leads to the failed screen.
    Game()->challengeMode->SetValue(true);
    Game()->StartGame();
    f.PlayWithoutDying();
    // PlayWithoutDying left canDie false, so it is turned back on before the player is killed.
    PlayerController::Instance->canDie = true;
    PlayerController::Instance->Die();
    auto* failed = game.Find("ChallengeFailed")->Get<KUI::ChallengeScreen>();
    ASSERT_TRUE(game.FramesUntil([&] { return failed->shown(); }, 600));
    game.Seconds(1);
    engine::Image lost = Shoot("challenge_failed_540x960.png");
    Rgb badge = CenterPixel(lost, f.Find("ChallengeFailed", "Badge"));
    // Grey means red and blue lie close together: 120 against 130 passes, 150 against 200 does
    // not.
    EXPECT_LT(std::abs(badge.r - badge.b), 40) << "the grey badge of a lost challenge: " << badge;

    f.Tap("ChallengeFailed", "ButtonChallengeFailedContinue");
    f.PlayWithoutDying();
    // The button comes up after a time taken from the settings; the extra 0.8 s lets it arrive
    // before the picture.
    game.Seconds(Game()->settings->InGameSkipButtonSeconds + 0.8f);
    engine::Image skip = Shoot("ingame_skip_540x960.png");
    engine::SceneObject* button = GameUIManager::Instance()->InGameSkipButton->button->sceneObject();
    ASSERT_TRUE(button->activeInHierarchy());
    // The sample lies 30 pixels right of the button's centre and 12 below it, as y grows upwards.
    Rgb pill = PixelAt(skip, int(kbtest::ScreenCenterOf(button).x) + 30, int(kbtest::ScreenCenterOf(button).y) - 12);
    EXPECT_GT(pill.r, pill.b + 80) << "the orange skip pill: " << pill;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

// The sample points come from the scene's elements, not from fixed coordinates, so the checks hold
// at double the size.
TEST(OfferScreensScreenshotTest, TheChallengeOfferAt1080x1920) {
    ShotGame f;
    if (!f.Open(1080, 1920)) GTEST_SKIP() << f.skipReason;
    f.OfferAfterLevelSeven();
    engine::Image offer = Shoot("challenge_offer_1080x1920.png");
    Rgb play = CenterPixel(offer, f.Find("ChallengeOffer", "ButtonAcceptChallenge"));
    EXPECT_GT(play.g, play.r + 40) << "the green play button: " << play;
    Rgb decline = CenterPixel(offer, f.Find("ChallengeOffer", "ButtonDeclineChallenge"));
    EXPECT_LT(std::abs(decline.r - decline.b), 40) << "the grey no-thanks button: " << decline;
}

TEST(OfferScreensScreenshotTest, TheSkipLevelVideoCoversTheLostLevel) {
    // The ads state is shared by the whole process. It is reset at the start as well as at the
    // end, because a failed ASSERT leaves the test before its last line.
    engine::AdsMediation::ResetForTests();
    ShotGame f;
    if (!f.Open(540, 960)) GTEST_SKIP() << f.skipReason;
    kbtest::HeadlessGame& game = f.game;
    // The level is stored before the boot, so the game loads it as the player's saved progress.
    kbtest::StoreSavedLevel(4);
    ASSERT_TRUE(f.BootThroughTheConsentDialog());
    game.Seconds(2);
    ASSERT_TRUE(kbtest::TapToPlay(game));
    PlayerController::Instance->Die();
    auto* lost = engine::FindFirst<KUI::LevelLostManager>();
    ASSERT_TRUE(game.FramesUntil([&] { return lost->ButtonSkip->sceneObject()->activeInHierarchy(); }, 600));
    game.Seconds(0.6f);
    // The video must be ready before the tap, since one frame after it an ad is expected to be
    // showing.
    ASSERT_TRUE(game.FramesUntil([] { return engine::AdsMediation::IsRewardedVideoAvailable(); }, 1200));
    game.Tap(kbtest::ScreenCenterOf(lost->ButtonSkip->sceneObject()));
    game.Frames(1);
    ASSERT_TRUE(engine::AdsMediation::IsShowingAd());
    game.Seconds(4);
    Shoot("skip_level_video_540x960.png");
    EXPECT_TRUE(engine::AdsMediation::IsShowingAd()) << "the video plays on";
    engine::AdsMediation::ResetForTests();
}

// CLAIM x3 with ads on: the rewarded video plays, and once it has been watched and closed the
// bonus flies to the counter and is paid once.
TEST(OfferScreensScreenshotTest, TheMultiplyVideoPaysTheBonusAsItsCoinsFly) {
    engine::AdsMediation::ResetForTests();
    ShotGame f;
    if (!f.Open(540, 960)) GTEST_SKIP() << f.skipReason;
    kbtest::HeadlessGame& game = f.game;
    kbtest::StoreSavedLevel(3);  // no shop, prize or skin after it
    ASSERT_TRUE(f.BootThroughTheConsentDialog());
    game.Seconds(2);
    ASSERT_TRUE(kbtest::TapToPlay(game));
    PlayerController::Instance->canDie = false;
    // The target is read once and counted down, so the number of kills is fixed before the first
    // one.
    for (int i = ScoreManager::Instance()->Target(); i > 0; --i) kbtest::KillOneEnemy();
    auto* complete = engine::FindFirst<KUI::LevelCompleteManager>();
    ASSERT_TRUE(complete);
    engine::SceneObject* multiply = complete->ButtonMultiply->sceneObject();
    // The button can be visible before it takes taps, so both conditions are awaited.
    ASSERT_TRUE(game.FramesUntil([&] { return multiply->activeInHierarchy() && complete->ButtonMultiply->interactable; },
                                 2400));
    game.Seconds(1.5f);  // the level's own coins have landed
    ASSERT_TRUE(game.FramesUntil([] { return engine::AdsMediation::IsRewardedVideoAvailable(); }, 1200));
    // Read after the level's own coins have been counted; any earlier and they would be mistaken
    // for part of the bonus.
    int before = SaveManager::Instance()->gameData->Coins;
    game.Tap(kbtest::ScreenCenterOf(multiply));
    game.Frames(1);
    ASSERT_TRUE(engine::AdsMediation::IsShowingAd());
    // Half a second past the video's length its close button should be up. The coins must still be
    // unchanged: closing the video pays, not the end of its time.
    game.Seconds(engine::AdsMediation::settings()->rewardedSeconds + 0.5f);
    EXPECT_EQ(SaveManager::Instance()->gameData->Coins, before) << "nothing is paid while the video plays";
    engine::SceneObject* close = game.Find(engine::AdsScreens::kCloseButton);
    ASSERT_TRUE(close);
    game.Tap(kbtest::ScreenCenterOf(close));
    game.Seconds(0.4f);
    // The level has already paid its reward once, so the bonus is the multiplier less one: with a
    // reward of 50 and a multiplier of 3 it is 50 * 2 = 100.
    int bonus = Game()->settings->CoinsRewardPerMatch * (Game()->settings->LevelCompleteMultiplier - 1);
    EXPECT_EQ(SaveManager::Instance()->gameData->Coins, before + bonus);
    Shoot("multiply_coins_540x960.png");
    // Four more seconds let the flying coins land, so a second payment on landing would show up.
    game.Seconds(4);
    EXPECT_EQ(SaveManager::Instance()->gameData->Coins, before + bonus) << "paid once";
    engine::AdsMediation::ResetForTests();
}

}  // namespace
