// The game state machine on the real game scene: the start screen or the tutorial, the tap
// that starts play, the win through the rest after it to the saved progress and the level
// complete screen, and the way on to the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/Level.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/SkinManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/input/InputManager.h"
#include "game/player/PlayerController.h"
#include "game/services/KADSManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;
using Status = GameManager::Status;
using Step = GameManager::TutorialStep;

// Steps a headless game through the GameManager status machine and checks where it stands after
// taps, kills, falls and raised actions. Most fixture tests call Start first, which loads a level,
// lets it be set up and then begins to log six of the manager's signals; tests that need another
// save or a fresh boot load the scene themselves. The managers are reached through their
// singletons, and several tests write status or currLevelIndex straight into them to reach one
// transition without playing up to it. Handlers on the static actions capture locals, so they are
// removed by token before those locals go.
GameManager* Game() { return GameManager::Instance(); }
engine::SceneObject* BuiltLevel() { return LevelManager::Instance()->templateLevelManager->InstantiatedLevel(); }
// Looks at the first child of TutorialTap, not at TutorialTap itself. A missing object or one
// without children counts as not shown, so a false result alone does not prove that the hand
// exists.
bool HandShown(HeadlessGame& g) {
    engine::SceneObject* hand = g.Find("TutorialTap");
    return hand && !hand->children().empty() && hand->children().front()->activeSelf();
}
KUI::LevelCompleteManager* CompleteScreen() { return engine::FindFirst<KUI::LevelCompleteManager>(); }

// Standing on a platform and slow enough to count as at rest, as the win waits for.
bool PlayerAtRest() {
    // Both tests are needed: at the top of a hop the speed also drops near zero, and only the
    // platform flag tells that from standing. With no player in the scene the answer is false, so
    // a wait on it simply runs on to its frame limit.
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->_onPlatform && p->Velocity().Length() <= PlayerController::kRestSpeed;
}

class GameFlowTest : public ::testing::Test {
protected:
    // The helpers return void because the ASSERT macros need it. A failed one leaves the helper
    // and marks the test as failed, but does not end the test body that called it.
    void Start(int level) {
        ASSERT_TRUE(kbtest::StartGameAt(game, level)) << "the level was not set up";
        ASSERT_TRUE(game.dataErrors().empty()) << game.dataErrors().front();
        // The log is attached after the level set-up, so raised() holds only what came later. That
        // is why the win test can compare the whole list and expect it to begin with GameStarted.
        signals.Watch(Game()->GameStarted, "GameStarted");
        signals.Watch(Game()->GameCompleted, "GameCompleted");
        signals.Watch(Game()->GameEnded, "GameEnded");
        signals.Watch(Game()->EnteredInGunShopState, "EnteredInGunShopState");
        signals.Watch(Game()->EnteredInGetPrizeState, "EnteredInGetPrizeState");
        signals.Watch(Game()->EnteredInChallengeOfferState, "EnteredInChallengeOfferState");
    }
    void WaitForThePlayerToRest() {
        ASSERT_TRUE(game.FramesUntil(PlayerAtRest)) << "the player never came to rest on the level";
    }
    // Needs the start screen to be up, since it looks for the hand there. The last frame matters
    // to callers: they read the status straight afterwards and expect Playing.
    void TapStartHand() {
        game.Seconds(0.5f);  // past the hand's guard time
        game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
        game.Frames(1);  // the click lands after this frame's update; play starts on the next
    }
    // Runs no frames of its own, so the win is decided on the caller's next frame. The count is
    // read from the score manager, so it fits whichever level is loaded, once the set-up has
    // filled in the target.
    void WinLevel() {
        for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    }

    // Members are destroyed in reverse order, so the log goes before the game whose signals it
    // watches. Keep this order of declaration.
    HeadlessGame game;
    kbtest::SignalLog signals;
};

TEST_F(GameFlowTest, AFreshStartBuildsTheSavedLevelAndShowsTheStartScreen) {
    kbtest::StoreSavedLevel(2);
    ASSERT_TRUE(game.LoadScene("Game"));
    // No frame has run yet, so this is the state the scene load itself leaves behind.
    EXPECT_EQ(Game()->status, Status::PreIntro);
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::MainMenu) << "the first frame decides before the level is built";
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() != nullptr; }));
    EXPECT_EQ(BuiltLevel()->name(), "Level_02") << "level 2 is the third template";
    // EnemiesN stays 0 until the level's set-up, so waiting for it to rise separates a level that
    // is built from one that is ready. The result is not asserted here; a timeout shows up in the
    // expectations below, such as the target of 2.
    game.FramesUntil([] { return Game()->status == Status::MainMenu && BuiltLevel()->Get<Level>()->EnemiesN > 0; });
    EXPECT_EQ(Game()->status, Status::MainMenu);
    EXPECT_EQ(LevelManager::Instance()->Current(), 2);
    EXPECT_EQ(ScoreManager::Instance()->Target(), 2) << "the win target counts the level's two enemies";
    EXPECT_TRUE(HandShown(game)) << "the tap-to-start hand is up";
    EXPECT_FALSE(PlayerController::Instance->canDie);
    EXPECT_TRUE(game.dataErrors().empty());
}

// Levels 0 and 1 enter Playing on their own first step, shoot_first or jump_first. With
// skipTutorial, level 0 behaves like a later level: start screen, hand up and step end. Each case
// gets its own game, so no step or status carries over to the next.
TEST(GameFlowTutorialTest, TutorialLevelsSkipTheStartScreenUnlessTutorialsAreSkipped) {
    struct Case {
        int level;
        bool skipTutorial;
        Status status;
        Step step;
    };
    for (const Case& c :
         {Case{0, false, Status::Playing, Step::shoot_first}, Case{1, false, Status::Playing, Step::jump_first},
          Case{0, true, Status::MainMenu, Step::end}}) {
        HeadlessGame run;
        kbtest::StoreSavedLevel(c.level);
        ASSERT_TRUE(run.LoadScene("Game"));
        // Must come after the load, which brings the GameManager into being, and before any frame,
        // because the first frame already decides between start screen and tutorial.
        Game()->skipTutorial = c.skipTutorial;
        std::vector<int> shown;
        engine::SlotToken token = Korvel::GameUI::UITutorialScreens::OnShow.Add([&](int i) { shown.push_back(i); });
        bool setUp = false;
        engine::SlotToken loaded = Korvel::LevelManagement::LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
        // Waits for the loaded notice rather than for the built level, because the tutorial screen
        // is shown again around the set-up. The two frames after it let that second call arrive
        // before the list is compared.
        ASSERT_TRUE(run.FramesUntil([&] { return setUp; }));
        Korvel::LevelManagement::LevelLoadManager::OnLevelLoaded.Remove(loaded);
        run.Frames(2);
        Korvel::GameUI::UITutorialScreens::OnShow.Remove(token);
        EXPECT_EQ(Game()->status, c.status) << "level " << c.level;
        EXPECT_EQ(Game()->tutorialStep, c.step) << "level " << c.level;
        EXPECT_EQ(HandShown(run), c.skipTutorial) << "level " << c.level;
        if (!c.skipTutorial) {
            EXPECT_EQ(shown, (std::vector<int>{c.level, c.level})) << "shown before and after the set-up";
            EXPECT_FALSE(PlayerController::Instance->canDie) << "no death during a tutorial level";
        }
    }
}

// Walks the steps jump_first, jump_second, jump_waitingForShot, jump_waitingForGrounded and back
// to jump_first. The way back is the point: the player comes down without having fired, so the
// lesson has to begin again and not move on.
TEST(GameFlowTutorialTest, TheJumpTutorialTakesALowTapSlowsTimeAndStartsOverWhenThePlayerFallsWithoutShooting) {
    HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 1));
    ASSERT_EQ(Game()->tutorialStep, Step::jump_first);
    std::vector<std::string> screens;
    engine::SlotToken shown =
        Korvel::GameUI::UITutorialScreens::OnShow.Add([&](int i) { screens.push_back("show " + std::to_string(i)); });
    engine::SlotToken hidden = Korvel::GameUI::UITutorialScreens::OnHide.Add([&](int i) {
        // Hide calls for screen 0 are dropped, because the list is compared as a whole at the end
        // and they would break the match without saying anything about screens 1 and 2.
        if (i != 0) screens.push_back("hide " + std::to_string(i));
    });
    kbtest::SignalLog started;
    started.Watch(Game()->GameStarted, "GameStarted");
    float screenHeight = engine::Input::screenSize().y;

    game.Frames(2);
    ASSERT_TRUE(Korvel::VideoTutorial::VideoTutorialManager::isActive) << "level 1 opens with its video";
    // This tap is low enough to count, so only the open video can be what holds it back. The later
    // tap at half the screen height comes with the video gone, so there the height alone is
    // tested.
    game.Tap({540, screenHeight * 0.1f});
    Korvel::VideoTutorial::VideoTutorialManager::OnHideVideo.Raise();
    ASSERT_TRUE(game.FramesUntil([] { return !Korvel::VideoTutorial::VideoTutorialManager::isActive; }, 120));
    game.Tap({540, screenHeight * 0.5f});
    game.Frames(1);
    EXPECT_EQ(Game()->tutorialStep, Step::jump_first) << "a high tap, or one while the video is up, does nothing";
    EXPECT_TRUE(InputManager::Instance()->inhibited);

    // The same point that was refused during the video is accepted now. The step, the aim straight
    // down and the start signal are all read without a further frame, so they have to follow from
    // the tap itself.
    game.Tap({540, screenHeight * 0.1f});
    EXPECT_EQ(Game()->tutorialStep, Step::jump_second);
    EXPECT_EQ(InputManager::Instance()->AimingDirection(), (engine::Vec2{0, -1}));
    EXPECT_EQ(started.Count("GameStarted"), 1);
    // The fixed wait covers the delay and the first part of the slowing, and the frame loop then
    // runs to its end. The loop's result is not asserted; the check below catches a scale that
    // never got there.
    game.Seconds(GameManager::kTutorialSlowDelaySeconds + GameManager::kTutorialSlowSeconds * 0.1f + 0.05f);
    game.FramesUntil([] { return engine::Time::timeScale() <= GameManager::kTutorialSlowScale + 1e-4f; }, 400);
    EXPECT_NEAR(engine::Time::timeScale(), GameManager::kTutorialSlowScale, 1e-4f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), Game()->initialFixedDeltaTime * GameManager::kTutorialSlowScale, 1e-5f)
        << "the physics step follows the time scale";

    // The recoil throws the player up (the shot itself is the player's code).
    PlayerController::Instance->_rigidbody->SetVelocity({0, 14, 0});
    // While time is slowed, a frame moves the body only a fraction of its usual way, so the limits
    // are large: 3000 frames for the first change of step and 6000 for the next.
    ASSERT_TRUE(game.FramesUntil([] { return Game()->tutorialStep == Step::jump_waitingForShot; }, 3000));
    ASSERT_TRUE(game.FramesUntil([] { return Game()->tutorialStep == Step::jump_waitingForGrounded; }, 6000))
        << "falling without a shot";
    // The comparison is exact, unlike the 1e-4 tolerance for the slow scale: normal speed has to
    // be restored to 1 itself, not merely approached.
    ASSERT_TRUE(game.FramesUntil([] { return engine::Time::timeScale() == 1.0f; }, 200)) << "time speeds up again";
    PlayerController::Instance->_onPlatform = true;  // the landing, as the player's grounding reports it
    game.Frames(1);
    EXPECT_EQ(Game()->tutorialStep, Step::jump_first);
    // The full order is compared, so a screen shown twice, or shown before the previous one is
    // hidden, fails the test as well as a missing one.
    EXPECT_EQ(screens, (std::vector<std::string>{"hide 1", "show 2", "hide 2", "show 1"}));
    Korvel::GameUI::UITutorialScreens::OnShow.Remove(shown);
    Korvel::GameUI::UITutorialScreens::OnHide.Remove(hidden);
}

// The early tap is held, not lost. Two frames after it the start screen is still up, and 0.4 s
// later play has begun without a second tap, with the start signal raised just once.
TEST_F(GameFlowTest, ATapOnTheStartHandStartsPlay) {
    Start(2);
    game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::MainMenu) << "a tap within the hand's guard time waits for it to end";
    game.Seconds(0.4f);
    EXPECT_EQ(Game()->status, Status::Playing);
    EXPECT_EQ(signals.Count("GameStarted"), 1);
    EXPECT_TRUE(PlayerController::Instance->canDie);
    EXPECT_FALSE(HandShown(game));
}

TEST_F(GameFlowTest, AWinWaitsForThePlayerToRestThenSavesAndShowsTheLevelCompleteScreen) {
    Start(2);
    // The player has to be settled before play starts, so that the hop given after the win is the
    // only thing keeping it off the platform.
    WaitForThePlayerToRest();
    TapStartHand();
    ASSERT_EQ(Game()->status, Status::Playing);

    kbtest::KillOneEnemy();
    // A kill in play moves the status to CheckingIfWon at once, and the next frame settles it:
    // back to Playing if the target is not reached, or on to Wait_for_player_stop if it is.
    EXPECT_EQ(Game()->status, Status::CheckingIfWon);
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Playing) << "one of three enemies is not a win";

    kbtest::KillOneEnemy();
    kbtest::KillOneEnemy();
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Wait_for_player_stop);
    EXPECT_FALSE(PlayerController::Instance->canDie);
    // GameCompleted and GameEnded come when the win is found, before the player has come to rest.
    // The shop signal must not be in the list yet, since it belongs to the state after the wait.
    EXPECT_EQ(signals.raised(), (std::vector<std::string>{"GameStarted", "GameCompleted", "GameEnded"}));
    PlayerController::Instance->_rigidbody->SetVelocity({0, 4, 0});  // a last hop
    game.Frames(5);
    EXPECT_FALSE(PlayerController::Instance->_onPlatform);
    EXPECT_EQ(Game()->status, Status::Wait_for_player_stop) << "still in the air";
    // The loop stops on the first frame outside the wait, so the speed read next is the speed at
    // which the wait ended.
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status != Status::Wait_for_player_stop; }));
    EXPECT_LE(PlayerController::Instance->Velocity().Length(), PlayerController::kRestSpeed) << "it left once at rest";
    EXPECT_EQ(Game()->status, Status::GunShop);
    EXPECT_EQ(signals.raised().back(), "EnteredInGunShopState") << "level 2 is not a prize level";
    // Level 2 is no shop level, so the catalogue answers "no proposal" at once through the scene wiring.
    EXPECT_TRUE(Game()->gunShopProposalFailed);
    // With no proposal the shop has nothing to wait for, so two frames are enough to pass through
    // the end of the victory to Celebrating. There the next level is unlocked: 2 + 1 = 3.
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::Celebrating);
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, 3);
    game.Frames(1);
    EXPECT_EQ(kbtest::StoredLevelOnDisk(game), 3) << "saved at once and on disk by the end of the frame";

    ASSERT_NE(CompleteScreen(), nullptr);
    EXPECT_TRUE(CompleteScreen()->Hidden);
    // The two waits bracket the delay: the first stops 0.1 s short of it, and the further 0.2 s
    // ends about 0.1 s past it.
    game.Seconds(KUI::KUITemplateManager::Instance()->delayShowWin - 0.1f);
    EXPECT_TRUE(CompleteScreen()->Hidden) << "not before delayShowWin";
    game.Seconds(0.2f);
    EXPECT_FALSE(CompleteScreen()->Hidden);
}

// The dead flag is written directly, which leaves out the rest of a death and tests the flag
// alone. Enough enemies then die to reach the target, yet play is not left for the win check.
TEST_F(GameFlowTest, AnEnemyDyingAfterThePlayerDiedChangesNothing) {
    Start(2);
    TapStartHand();
    PlayerController::Instance->dead = true;
    WinLevel();
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::Playing);
}

// Kills on the start screen still add to the score, but do not touch the status. The score is
// compared with the target once play starts, so the level is then won without another kill.
TEST_F(GameFlowTest, OnlyADeathInPlayIsTestedForTheWin) {
    Start(2);
    kbtest::KillOneEnemy();
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::MainMenu) << "a death on the start screen does not start play";
    EXPECT_TRUE(HandShown(game));
    kbtest::KillOneEnemy();
    kbtest::KillOneEnemy();
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::MainMenu);
    EXPECT_EQ(signals.Count("GameCompleted"), 0);

    // The helper's last frame brings play in, and one more is given for the check of the score,
    // which already stands at the target.
    TapStartHand();
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Wait_for_player_stop) << "the kills before play win once play starts";
    EXPECT_EQ(signals.Count("GameCompleted"), 1);
    kbtest::KillOneEnemy();  // a body falling into a saw after the win
    game.Frames(2);
    EXPECT_NE(Game()->status, Status::CheckingIfWon);
    EXPECT_EQ(signals.Count("GameCompleted"), 1) << "a won level is not won again";
}

TEST_F(GameFlowTest, TheNextLevelPutsThePlayerOnItsSpawnAsSoonAsItIsBuilt) {
    Start(2);
    PlayerController::Instance->Reposition({3, 9, 0});  // where the last level left it
    Game()->StartGame(3);
    // The null test comes first because a level change removes the old level some time before the
    // new one is built. The name is compared because a level that is merely present could still be
    // the old one.
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() && BuiltLevel()->name() == "Level_03"; }));
    Level* level = BuiltLevel()->Get<Level>();
    // Zero enemies proves that the loop stopped between build and set-up, so the player must have
    // been moved by the build and not by the set-up that follows.
    EXPECT_EQ(level->EnemiesN, 0) << "checked before the level's set-up";
    engine::Vec3 spawn = level->playerSpawnPoint->transform().position();
    EXPECT_NEAR(engine::Distance(PlayerController::Instance->transform().position(), spawn), 0, 0.05f);
}

TEST_F(GameFlowTest, AnEnemyDeadBeforeTheSetUpIsNotInTheWinTarget) {
    Start(2);
    Game()->StartGame(3);
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() && BuiltLevel()->name() == "Level_03"; }));
    std::vector<EnemyController*> enemies = BuiltLevel()->GetAllInChildren<EnemyController>();
    // At least two are needed, so that one is left after the early death and EnemiesN can rise
    // above 0. With three enemies, for example, the target would be 2 and the score would still
    // start at 0.
    ASSERT_GE(enemies.size(), 2u);
    enemies.front()->Die();  // say, thrown into a saw while the level waits
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel()->Get<Level>()->EnemiesN > 0; }));
    EXPECT_EQ(ScoreManager::Instance()->Target(), int(enemies.size()) - 1);
    EXPECT_EQ(ScoreManager::Instance()->Current(), 0);
}

// With an Average gun in the set, levels 6, 11 and 16 lead to the prize, while 5, 7 and 10 lead to
// the shop. Level 6 appears again without such a gun and goes to the shop, so the prize needs both
// the level and the gun.
TEST_F(GameFlowTest, TheWonLevelGoesToThePrizeOrTheShopByTheLevelRules) {
    Start(2);
    WaitForThePlayerToRest();
    GunObject average;
    average.gunTier = Guns::GunTier::Average;
    GunSet withAverage;
    withAverage.set = {&average};
    GunObject cheap;
    cheap.gunTier = Guns::GunTier::Cheap;
    GunSet withoutAverage;
    withoutAverage.set = {&cheap};
    struct Case {
        int level;
        bool averageGun;
        Status next;
    };
    for (const Case& c :
         {Case{6, true, Status::GetPrize}, Case{11, true, Status::GetPrize}, Case{16, true, Status::GetPrize},
          Case{5, true, Status::GunShop}, Case{7, true, Status::GunShop}, Case{10, true, Status::GunShop},
          Case{6, false, Status::GunShop}}) {
        // The manager holds a plain pointer to a set that lives on this test's stack, so the
        // shipped set is put back as soon as the state is reached.
        GunSet* shipped = GunsManager::Instance()->gunSet;
        GunsManager::Instance()->gunSet = c.averageGun ? &withAverage : &withoutAverage;
        // Only the number changes; the level standing in the scene stays the one from Start. The
        // choice of the next state reads this number.
        LevelManager::Instance()->templateLevelManager->currLevelIndex = c.level;
        // The shop would close at once on a level that is no shop level; keep it waiting.
        Game()->status = Status::Wait_for_player_stop;
        // The win dance of the case before may still be settling the body.
        ASSERT_TRUE(game.FramesUntil([] { return Game()->status != Status::Wait_for_player_stop; }));
        Status reached = Game()->status;
        GunsManager::Instance()->gunSet = shipped;
        // A shop without a proposal can be over by the time the loop looks, so FinalizingVictory
        // also counts as having gone to the shop. A prize case gets no such leeway.
        EXPECT_TRUE(reached == c.next || (c.next == Status::GunShop && reached == Status::FinalizingVictory))
            << "level " << c.level << (c.averageGun ? " with" : " without") << " an Average gun: status "
            << int(reached);
        if (reached == Status::GetPrize) {
            game.Frames(1);
            EXPECT_EQ(Game()->status, Status::GetPrize) << "the prize state waits for the chests";
            game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonChest0")));
            game.Frames(2);
            game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonPrizeContinue")));
            EXPECT_TRUE(game.FramesUntil([] { return Game()->status == Status::FinalizingVictory; }, 5))
                << "the chest screen's exit lets the prize state end";
        }
        // Takes the machine out of the state this case reached, so the next case starts from its
        // own write of Wait_for_player_stop.
        Game()->status = Status::Celebrating;
    }
}

TEST_F(GameFlowTest, AShopLevelWithANewProposalStillReachesTheCelebration) {
    Start(4);  // the first shop level, with guns still locked in every tier
    WaitForThePlayerToRest();
    TapStartHand();
    WinLevel();
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::GunShop; }, 600));
    // A shop with nothing to propose would be gone after these two frames, as on level 2. Staying
    // in GunShop shows that the proposal holds it open until the button is tapped.
    game.Frames(2);
    EXPECT_EQ(Game()->status, Status::GunShop) << "the shop waits for the player";
    engine::SceneObject* leave = game.Find("ButtonShopContinue");
    ASSERT_TRUE(leave && leave->activeInHierarchy());
    game.Tap(kbtest::ScreenCenterOf(leave));
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::Celebrating; }, 10))
        << "stuck in status " << int(Game()->status);
    // Celebrating is also reached when no proposal is made, so this flag is what shows that the
    // route with a proposal was taken.
    EXPECT_FALSE(Game()->gunShopProposalFailed) << "a proposal was made";
    EXPECT_EQ(signals.Count("EnteredInGunShopState"), 1);
}

TEST_F(GameFlowTest, TheContinueButtonStartsTheNextLevelAndTheLabelCountsOn) {
    Start(59);  // the last template
    WaitForThePlayerToRest();
    TapStartHand();
    WinLevel();
    // Level 59 is a shop level: the shop comes first, and its continue button lets the win go on.
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::GunShop; }));
    game.Frames(2);
    game.Tap(kbtest::ScreenCenterOf(game.Find("ButtonShopContinue")));
    // Long enough for the shop to close, the victory to be finalized and delayShowWin to pass, so
    // that the level complete screen is up and its button can be tapped.
    game.Seconds(2.5f);
    ASSERT_FALSE(CompleteScreen()->Hidden);
    engine::SceneObject* continueButton = CompleteScreen()->ButtonContinue->sceneObject();
    ASSERT_TRUE(continueButton->activeInHierarchy());
    game.Tap(kbtest::ScreenCenterOf(continueButton));
    EXPECT_TRUE(CompleteScreen()->Hidden);
    // The template is the number modulo the list size, 60 mod 60 = 0, while Current() keeps the
    // unreduced 60 for the label.
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() && BuiltLevel()->name() == "Level_00"; }))
        << "level 60 wraps onto the first of sixty templates";
    EXPECT_EQ(LevelManager::Instance()->Current(), 60) << "while the level number counts on";
    game.FramesUntil([] { return Game()->status == Status::MainMenu; });
    EXPECT_EQ(Game()->status, Status::MainMenu);
}

TEST_F(GameFlowTest, TheThreeLevelEndButtonsAskForAnInterstitialAfterTheirOwnHandlerWhileAdsAreOn) {
    Start(2);
    int asked = 0, fades = 0;
    bool handlerFirst = true;  // each button's own handler starts a level (a fade) before the ask
    engine::SlotToken fade = Korvel::FadeScreen::FadeScreenManager::OnFade.Add([&] { ++fades; });
    engine::SlotToken ask = Korvel::ADS::KADSManager::OnShowInterstitial.Add([&] {
        ++asked;
        // Once false it stays false. If a handler ran in the right order, the first ask finds one
        // fade and one ask; if the ask came first it would find 0 fades against 1 ask. Both
        // counters must therefore be reset together on each pass.
        handlerFirst = handlerFirst && fades == asked;
    });
    for (bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "ads off");
        Game()->adsON = adsOn;
        asked = fades = 0;
        KUI::KUIActions::LoseContinueButtonPressedAction.Raise();
        KUI::KUIActions::WinContinueButtonPressedAction.Raise();
        KUI::KUIActions::LoseSkin.Raise();
        EXPECT_EQ(fades, 3);
        EXPECT_EQ(asked, adsOn ? 3 : 0);
    }
    EXPECT_TRUE(handlerFirst);
    Korvel::ADS::KADSManager::OnShowInterstitial.Remove(ask);
    Korvel::FadeScreen::FadeScreenManager::OnFade.Remove(fade);
}

TEST_F(GameFlowTest, ClosingTheScreenAfterAChallengeOfferLevelOffersTheChallenge) {
    Start(2);
    LevelManager::Instance()->templateLevelManager->currLevelIndex = 7;  // the first challenge offer level
    Game()->status = Status::Celebrating;
    KUI::KUIActions::WinContinueButtonPressedAction.Raise();
    EXPECT_EQ(Game()->status, Status::ChallengeOffer);
    EXPECT_EQ(signals.Count("EnteredInChallengeOfferState"), 1);
    engine::SceneObject* before = BuiltLevel();
    // Longer than the loader's waits, so a level load started by the button would have replaced
    // the level by now.
    game.Seconds(1);
    EXPECT_EQ(BuiltLevel(), before) << "no level is loaded while the offer is up";

    // The offer accepted, the challenge played and won: closing the screen goes back to the saved level.
    Game()->challengeMode->SetValue(true);
    SaveManager::Instance()->gameData->LastChallengeIndex = 9;  // the last of ten challenge levels
    KUI::KUIActions::WinContinueButtonPressedAction.Raise();
    EXPECT_FALSE(Game()->challengeMode->Value());
    EXPECT_EQ(SaveManager::Instance()->gameData->LastChallengeIndex, 0) << "(9 + 1) mod 10 challenge levels";
    // The saved level is still 2, since nothing was won here, and it decides what is loaded, not
    // the 7 written into currLevelIndex above.
    EXPECT_TRUE(game.FramesUntil([] { return BuiltLevel() && BuiltLevel()->name() == "Level_02"; }));
}

TEST_F(GameFlowTest, TheLevelLostContinueButtonReplaysTheSavedLevel) {
    Start(2);
    TapStartHand();
    // Raises the score above 0, so that the later wait for Current() == 0 proves a fresh set-up
    // and not just a return to the start screen.
    kbtest::KillOneEnemy();
    game.Frames(1);
    KUI::KUITemplateManager::Instance()->ShowGameLost();
    game.Seconds(1);
    // The search stays inside LevelLost, so a button of the same name on another screen cannot be
    // picked up.
    engine::SceneObject* retry = game.Find("LevelLost")->FindDeep("ButtonContinue");
    ASSERT_TRUE(retry && retry->activeInHierarchy());
    game.Tap(kbtest::ScreenCenterOf(retry));
    ASSERT_TRUE(game.FramesUntil(
        [] { return Game()->status == Status::MainMenu && ScoreManager::Instance()->Current() == 0; }));
    EXPECT_EQ(LevelManager::Instance()->Current(), 2) << "the same level number again";
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, 2);
}

TEST_F(GameFlowTest, TheSkinProgressOfAWinDependsOnTheLevelAndStopsAtTheLastSkin) {
    Start(2);
    Skin first, second;
    SkinSet skins;
    skins.set = {&first, &second};
    SkinManager::Instance()->skinSet = &skins;
    std::vector<std::string> heard;
    engine::SlotToken progress =
        KUI::KUIActions::ShowSkinProgression.Add([&](float from, float to, const engine::Sprite*) {
            // The end value is rounded, because a sum such as 0.1 + 0.25 may fall just under 0.35
            // in floating point and would otherwise read as 34.
            heard.push_back(std::to_string(int(from * 100)) + "-" + std::to_string(int(to * 100 + 0.5f)));
        });
    engine::SlotToken hide = KUI::KUIActions::HideSkin.Add([&] { heard.push_back("hide"); });
    struct Case {
        int level;
        int lastRevealed;
        std::vector<std::string> heard;
    };
    // From 10 percent, level 3 adds 25 points and level 4 adds 20. In the last case index 1 is
    // already the end of the two-skin set, so the progress is hidden. The save is reset for each
    // case, which keeps the start at 10.
    for (const Case& c : {Case{3, -1, {"10-35"}}, Case{4, -1, {"10-30"}}, Case{4, 1, {"hide"}}}) {
        SaveManager::Instance()->gameData->CurrentSkinUnlockPercentage = 0.1f;
        SaveManager::Instance()->gameData->LastRevealedSkinIndex = c.lastRevealed;
        LevelManager::Instance()->templateLevelManager->currLevelIndex = c.level;
        Game()->status = Status::FinalizingVictory;
        game.Frames(1);
        EXPECT_EQ(Game()->status, Status::Celebrating);
        game.Seconds(KUI::KUITemplateManager::Instance()->delayShowWin + 0.1f);
        EXPECT_EQ(heard, c.heard) << "level " << c.level << ", last revealed skin " << c.lastRevealed;
        EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, c.level + 1);
        heard.clear();
    }
    KUI::KUIActions::ShowSkinProgression.Remove(progress);
    KUI::KUIActions::HideSkin.Remove(hide);
    // The set is a local of this test, so the manager must let go of it before the test returns.
    SkinManager::Instance()->skinSet = nullptr;
}

TEST_F(GameFlowTest, AWonChallengeRaisesNoLevelSignalsAndGoesStraightToTheEnd) {
    Start(2);
    WaitForThePlayerToRest();
    TapStartHand();
    // Switched on only after play has started, so GameStarted is in the log and everything missing
    // after it is due to challenge mode.
    Game()->challengeMode->SetValue(true);
    WinLevel();
    game.Frames(3);
    Game()->challengeMode->SetValue(false);
    EXPECT_EQ(signals.raised(), (std::vector<std::string>{"GameStarted"})) << "no completed, ended or shop signals";
    EXPECT_EQ(Game()->status, Status::Celebrating);
}

TEST_F(GameFlowTest, ATrialGunEndsOnTheStartScreenOfTheNextLevelWithOneOffer) {
    SaveManager* save = nullptr;
    GameData trial;
    trial.Initialize();
    trial.LastUnlockedLevel = 3;
    trial.TrialMode = true;
    // Written before the scene loads, because the save is read from there. StoreSavedLevel takes
    // only a level number, and this case also needs TrialMode set.
    engine::Prefs::SetString("0.9", trial.ToJson().dump());
    ASSERT_TRUE(game.LoadScene("Game"));
    save = SaveManager::Instance();
    kbtest::SignalLog offers;
    offers.Watch(Game()->OnShowUIPermanentGun, "keep the trial gun");
    ASSERT_TRUE(game.FramesUntil([] { return BuiltLevel() && Game()->status == Status::MainMenu; }));
    // Gives a second offer time to appear, so the count of 1 means that the offer is not repeated.
    game.Frames(60);
    EXPECT_EQ(offers.Count("keep the trial gun"), 1) << "the second start screen finds the trial over";
    EXPECT_FALSE(save->gameData->TrialMode);
}

}  // namespace
