// Rewarded requests end to end on the game scene: the gateway with ads off (granted at once,
// nothing reported) and on (the ad break of the local network: the reward lands once, only
// for a video watched to its end), the level lost screen's skip, the level complete screen's
// multiply, and the first-watched reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/services/AdsAgent.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/AdsSettings.h"
#include "engine/services/ConsentDialog.h"
#include "engine/ui/Button.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RVManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/player/PlayerController.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "tests/support/GameScene.h"

namespace {

using engine::AdsMediation;
using Status = GameManager::Status;

// The expected report ids below spell this number out as "Level_4", so a change here needs the
// same change in those strings.
constexpr int kLevel = 4;

GameManager* Game() { return GameManager::Instance(); }
// Searches the scene anew at each call, so no pointer is kept from one game to the next.
KUI::LevelLostManager* LostScreen() { return engine::FindFirst<KUI::LevelLostManager>(); }
KUI::LevelCompleteManager* CompleteScreen() { return engine::FindFirst<KUI::LevelCompleteManager>(); }

// The design events sent while it lives, in order.
class DesignEvents {
public:
    // The listener captures this object, so it has to stay at one address while subscribed. The
    // list is declared before the token and therefore exists before the first event can arrive.
    DesignEvents() : token_(Korvel::Analytics::KanalyticsManager::OnDesigEvent.Add([this](const std::string& id) {
                         ids.push_back(id);
                     })) {}
    // Without the removal, an event sent later would be written into a destroyed list.
    ~DesignEvents() { Korvel::Analytics::KanalyticsManager::OnDesigEvent.Remove(token_); }
    std::vector<std::string> ids;

private:
    engine::SlotToken token_;
};

// Raises of a parameterless slot, counted while it lives.
class RaiseCount {
public:
    // Keeps a reference to the slot for the removal in the destructor, so the slot must outlive
    // the counter.
    explicit RaiseCount(engine::Slot<>& slot) : slot_(slot), token_(slot.Add([this] { ++count; })) {}
    ~RaiseCount() { slot_.Remove(token_); }
    int count = 0;

private:
    engine::Slot<>& slot_;
    engine::SlotToken token_;
};

// Taps a button of the game's screens once it is on screen.
void TapWhenShown(kbtest::HeadlessGame& game, engine::Button* button, int maxFrames = 600) {
    // A failed ASSERT leaves only this helper, not the test that called it: the tap is then not
    // made and the caller runs on with the failure recorded.
    ASSERT_TRUE(game.FramesUntil([&] { return button->sceneObject()->activeInHierarchy(); }, maxFrames))
        << button->sceneObject()->name();
    game.Seconds(0.5f);  // the show animation lets taps through once it has played
    game.Tap(kbtest::ScreenCenterOf(button->sceneObject()));
}

// Play has to begin before the death; Die is called directly, so no enemy is needed, and one frame
// passes for the game to react.
void LoseTheLevel(kbtest::HeadlessGame& game) {
    ASSERT_TRUE(kbtest::TapToPlay(game));
    PlayerController::Instance->Die();
    game.Frames(1);
}

// The level complete screen up over a won level (the way to it is the game flow's own test).
void ShowTheLevelComplete(kbtest::HeadlessGame& game) {
    // The status is set by hand to what a won level would have, before the screen is asked for.
    Game()->status = Status::Celebrating;
    KUI::KUITemplateManager::Instance()->ShowLevelCompleted(0);
    game.Frames(1);
}

// ---------------------------------------------------------------- ads off, or no ads manager

class RewardedGatewayTest : public ::testing::Test {
protected:
    // The gateway is looked up only after the game has started, as it belongs to the scene. A
    // fatal failure here keeps the test body from running, so the tests use the pointer without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, kLevel));
        gateway = RVManager::InstanceOrNull();
        ASSERT_NE(gateway, nullptr) << "the scene holds the gateway";
    }
    kbtest::HeadlessGame game;
    RVManager* gateway = nullptr;
    GameSignal reward;
};

// Runs the three forms of the request through one table, with one counter for the reward whichever
// way it comes. The rows show that forcing ads off counts for the signal form, while the code form
// still asks for the video.
TEST_F(RewardedGatewayTest, WithAdsOffOrForcedOffTheRewardComesAtOnceAndNothingIsReported) {
    enum class Form { Code, Placement, Signal };
    struct Case {
        const char* name;
        bool adsOn, forceNoAds;
        Form form;
        // Counted right after the request with no frame in between: 1 means granted within the
        // call, 0 means the request is left waiting for a video.
        int granted;  // at once
        std::vector<std::string> events;
    };
    const std::string triggered = "Rewarded:SkipLevel:Triggered:Level_4";
    const Case cases[] = {
        {"code form, ads off", false, false, Form::Code, 1, {}},
        {"placement form, ads off", false, false, Form::Placement, 1, {}},
        {"signal form, ads off", false, false, Form::Signal, 1, {}},
        {"signal form, forced off", true, true, Form::Signal, 1, {}},
        {"code form, forced off: the code form asks for the video", true, true, Form::Code, 0, {triggered}},
        {"signal form, ads on", true, false, Form::Signal, 0, {"Rewarded::Triggered:Level_4"}},
    };
    int granted = 0;
    // Registered once for the whole loop, so two signal rows in turn must not add a second grant;
    // the counter is set back for each row.
    engine::SlotToken token = reward.Register([&] { ++granted; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game()->adsON = c.adsOn;
        gateway->force_no_ads->SetValue(c.forceNoAds);
        granted = 0;
        // Created inside the loop, so each row compares only its own reports.
        DesignEvents events;
        switch (c.form) {
            case Form::Code:
                gateway->RequestRV([&] { ++granted; }, "SkipLevel");
                break;
            case Form::Placement:
                gateway->RequestRV([&](const engine::AdsPlacement* p) {
                    // No video was played, so there is no placement to hand over, and a callback
                    // of this form must cope with null.
                    EXPECT_EQ(p, nullptr);
                    ++granted;
                }, "SkipLevel");
                break;
            case Form::Signal:
                // A name left from an earlier request is planted first. The signal form must not
                // report it, which the id in the last row of the table checks.
                gateway->set_ad_name("old");
                gateway->RequestRV(&reward);
                break;
        }
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(events.ids, c.events);
        // Only the row that really goes on to a video checks the stored name; the rows granted at
        // once leave it unchecked.
        if (c.form == Form::Signal && c.adsOn && !c.forceNoAds) {
            EXPECT_EQ(gateway->ad_name(), "");
        }
    }
    // The listener refers to a local of this test, while the signal belongs to the fixture and
    // lives longer.
    reward.Unregister(token);
    // The last row already leaves the value false; this keeps it so if the rows are reordered.
    gateway->force_no_ads->SetValue(false);
}

// Follows a skip step by step: the signals in their order, the next level on disk while the status
// is still Celebrating, and only then the new level. With kLevel at 4, both the stored and the
// running level must end at 5.
TEST_F(RewardedGatewayTest, ASkipFromTheLevelLostScreenStoresTheNextLevelAndStartsItThroughCelebrating) {
    Game()->adsON = false;
    kbtest::SignalLog signals;
    signals.Watch(Game()->GameCompleted, "GameCompleted");
    signals.Watch(Game()->GameEnded, "GameEnded");
    LoseTheLevel(game);
    signals.Clear();  // the death's own end
    TapWhenShown(game, LostScreen()->ButtonSkip.Get());
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Celebrating) << "until the next level is set up";
    EXPECT_EQ(signals.raised(), (std::vector<std::string>{"GameCompleted", "GameEnded"}));
    EXPECT_EQ(kbtest::StoredLevelOnDisk(game), kLevel + 1);
    EXPECT_TRUE(LostScreen()->Hidden);
    EXPECT_TRUE(Game()->GameOverInLastSession) << "a skipped level is no win";
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
    EXPECT_EQ(LevelManager::Instance()->Current(), kLevel + 1);
}

// With ads off the tap needs no video, so a count of 2 here would mean that the button or the
// gateway raises the action twice.
TEST_F(RewardedGatewayTest, TheMultiplyButtonRaisesTheMultiplyOncePerTap) {
    Game()->adsON = false;
    RaiseCount multiply(KUI::KUIActions::MultiplyAction);
    ShowTheLevelComplete(game);
    TapWhenShown(game, CompleteScreen()->ButtonMultiply.Get());
    game.Frames(1);
    EXPECT_EQ(multiply.count, 1);
}

// Raises the skin action directly, without its button. The unlocking is checked before a frame has
// passed, so it must happen within the raise; the saving is given one frame.
TEST_F(RewardedGatewayTest, TheSkinVideoUnlocksAndDressesTheRevealedSkinThenGoesOn) {
    Game()->adsON = false;
    GameData& record = *SaveManager::Instance()->gameData;
    // Three locked skins with the middle one revealed, so unlocking the first by mistake would be
    // noticed.
    record.SkinDataList.assign(3, SkinData{});
    record.LastRevealedSkinIndex = 1;
    Game()->status = Status::Celebrating;
    KUI::KUIActions::GetSkin.Raise();
    EXPECT_TRUE(record.SkinDataList[1].Unlocked);
    EXPECT_FALSE(record.SkinDataList[0].Unlocked);
    EXPECT_EQ(record.CurrentSkin, 1);
    game.Frames(1);
    // The record is JSON text held as a string inside the preference file, so its quotes are
    // stored with a backslash before them, and the searched text needs them as well.
    EXPECT_NE(game.PrefsFileText().find("\\\"CurrentSkin\\\":1"), std::string::npos) << "saved";
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
    EXPECT_EQ(LevelManager::Instance()->Current(), record.LastUnlockedLevel) << "on to the stored level";
}

TEST_F(RewardedGatewayTest, TheDebugEntriesJumpReplayAndWinWithoutStoringProgress) {
    using Korvel::LevelManagement::LevelLoadManager;
    int setUps = 0;
    engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { ++setUps; });
    // Waits for a set-up later than this call. The status alone would not do, as it can still be
    // MainMenu from the level before; the count alone would return before the menu is reached.
    auto nextSetUp = [&] {
        int before = setUps;
        return game.FramesUntil([&] { return setUps > before && Game()->status == Status::MainMenu; });
    };
    Game()->DebugSkipLevel();
    ASSERT_TRUE(nextSetUp());
    EXPECT_EQ(LevelManager::Instance()->Current(), kLevel + 1);
    Game()->DebugStartLevel(9);
    ASSERT_TRUE(nextSetUp());
    EXPECT_EQ(LevelManager::Instance()->Current(), 9);
    // The game now runs level 9 while the record still says 4, which is what lets the reload below
    // show that it goes by the record.
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, kLevel) << "a debug jump stores nothing";
    Game()->DebugReloadLevel();
    ASSERT_TRUE(nextSetUp());
    EXPECT_EQ(LevelManager::Instance()->Current(), kLevel) << "the replay is of the stored level";
    // The listener refers to a local counter, and the slot is static and outlives this test.
    LevelLoadManager::OnLevelLoaded.Remove(token);

    ASSERT_TRUE(kbtest::TapToPlay(game));
    // The call only prepares the win; the status changes when the game next runs a frame.
    Game()->DebugCompletedLevel();
    game.Frames(1);
    EXPECT_EQ(Game()->status, Status::Wait_for_player_stop) << "the next frame finds the level won";
    Game()->DebugToggleADS(false);
    EXPECT_FALSE(Game()->adsON);
}

// Raises the rewarded event by hand, twice in each run. The first run must report both ids, a
// later run only the session one, and the second video adds nothing to either.
TEST(FirstRewardedTest, TheFirstVideoEverIsReportedOnceAndTheFirstOfEachRunOnce) {
    for (bool watchedInAnEarlierRun : {false, true}) {
        SCOPED_TRACE(watchedInAnEarlierRun ? "a later run" : "the first run");
        kbtest::HeadlessGame game;
        GameData record;
        record.Initialize();
        record.LastUnlockedLevel = kLevel;
        record.firstRewarded = watchedInAnEarlierRun;
        // Written before the scene loads, since the record is read while the scene starts.
        engine::Prefs::SetString("0.9", record.ToJson().dump());
        ASSERT_TRUE(game.LoadScene("Game"));
        game.Frames(2);
        // Listens only from here, so reports sent during the start do not mix with the expected
        // ones.
        DesignEvents events;
        for (int video = 0; video < 2; ++video) AdsMediation::OnRewardedVideoRewarded.Raise(engine::AdsPlacement{});
        std::vector<std::string> expected;
        if (!watchedInAnEarlierRun) expected.push_back("Rewarded:FirstWatched:RVManager:Level_4");
        expected.push_back("Rewarded:FirstWatchedSession:RVManager:Level_4");
        EXPECT_EQ(events.ids, expected);
        game.Frames(1);
        EXPECT_NE(game.PrefsFileText().find("\\\"firstRewarded\\\":true"), std::string::npos) << "saved";
    }
}

// ---------------------------------------------------------------- ads on, through the ad break

class RewardedVideoTest : public ::testing::Test {
protected:
    // The mediation's state is static and outlives the fixture's game, so it is reset after each
    // test as well as before each start.
    void TearDown() override { AdsMediation::ResetForTests(); }

    // The game from the loader, as a player starts it: consent given, the ads running.
    void Start(engine::AdsFill fill) {
        // The reset comes before the fill is chosen, and both before the loader scene, so the ads
        // start up with this test's setting.
        AdsMediation::ResetForTests();
        AdsMediation::SetFill(fill);
        kbtest::StoreSavedLevel(kLevel);
        ASSERT_TRUE(game.LoadScene("Loader"));
        engine::SceneObject* accept = nullptr;
        // The search runs every frame and keeps its result, so once the wait succeeds the pointer
        // is set and can be tapped.
        ASSERT_TRUE(game.FramesUntil([&] { return (accept = game.Find(engine::ConsentDialog::kAcceptButtonName)); }));
        game.Tap(kbtest::ScreenCenterOf(accept));
        ASSERT_TRUE(game.FramesUntil([] {
            // The wait begins in the loader scene, where the game's manager may not exist yet.
            GameManager* g = GameManager::InstanceOrNull();
            return g && g->status == Status::MainMenu;
        }));
        ASSERT_TRUE(Game()->adsON);
        game.Seconds(2);  // the level is set up by then
        // With no fill a video never becomes available, and waiting for one would fail the start.
        if (fill == engine::AdsFill::Fill) {
            ASSERT_TRUE(game.FramesUntil([] { return AdsMediation::IsRewardedVideoAvailable(); }));
        }
        // Comes last because the ads manager has to exist before its signal can be watched.
        noVideo.Watch(Korvel::ADS::KADSManager::instance->OnNoRewardedVideoAvailable, "no video");
    }
    engine::AdsScreens& AdScreens() { return AdsMediation::agent()->screens(); }
    // Gives up the running video after one second, then waits until another is ready, so the
    // caller can request again at once.
    void Forfeit() {
        ASSERT_TRUE(AdsMediation::IsShowingAd());
        game.Seconds(1);
        game.Tap(kbtest::ScreenCenterOf(AdScreens().forfeitButton()->sceneObject()));
        game.Frames(1);
        ASSERT_FALSE(AdsMediation::IsShowingAd());
        ASSERT_TRUE(game.FramesUntil([] { return AdsMediation::IsRewardedVideoAvailable(); }));  // the next one
    }
    // Lets the full reward time and half a second more go by before closing, so the end does not
    // hang on a single frame: with a setting of 5 seconds it waits 5.5.
    void WatchToTheEnd() {
        ASSERT_TRUE(AdsMediation::IsShowingAd());
        game.Seconds(AdsMediation::settings()->rewardedSeconds + 0.5f);
        game.Tap(kbtest::ScreenCenterOf(AdScreens().closeButton()->sceneObject()));
        game.Frames(1);
        ASSERT_FALSE(AdsMediation::IsShowingAd());
    }

    kbtest::HeadlessGame game;
    kbtest::SignalLog noVideo;
};

// Asks twice from the same lost screen. The first video is given up and must change nothing; the
// second is watched and must move the record from 4 to 5.
TEST_F(RewardedVideoTest, SkipLevelPlaysTheVideoAClosedEarlyOneGrantsNothingAndAWatchedOneSkipsOnce) {
    Start(engine::AdsFill::Fill);
    kbtest::SignalLog signals;
    signals.Watch(Game()->GameCompleted, "GameCompleted");
    LoseTheLevel(game);
    // Created after the death, so the list holds only what the skip request reports.
    DesignEvents events;
    TapWhenShown(game, LostScreen()->ButtonSkip.Get());
    game.Frames(1);
    EXPECT_EQ(events.ids, (std::vector<std::string>{"Rewarded:SkipLevel:Triggered:Level_4"}));
    Forfeit();
    EXPECT_EQ(signals.Count("GameCompleted"), 0);
    EXPECT_FALSE(LostScreen()->Hidden) << "the lost screen waits, as it was";
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, kLevel);

    // The screen has stayed up since the first tap, so there is no show animation to wait for.
    game.Tap(kbtest::ScreenCenterOf(LostScreen()->ButtonSkip->sceneObject()));
    game.Frames(1);
    WatchToTheEnd();
    EXPECT_EQ(Game()->status, Status::Celebrating);
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, kLevel + 1);
    ASSERT_TRUE(game.FramesUntil([] { return Game()->status == Status::MainMenu; }));
    EXPECT_EQ(LevelManager::Instance()->Current(), kLevel + 1);
    // Counted only after the next level is set up, so a second reward arriving late would be
    // caught.
    EXPECT_EQ(signals.Count("GameCompleted"), 1) << "the reward lands once";
}

// One counter spans both attempts: it must still be 0 after the video given up and 1 after the
// watched one.
TEST_F(RewardedVideoTest, TheMultiplyLandsOnlyForAVideoWatchedToItsEnd) {
    Start(engine::AdsFill::Fill);
    RaiseCount multiply(KUI::KUIActions::MultiplyAction);
    ShowTheLevelComplete(game);
    engine::Button* button = CompleteScreen()->ButtonMultiply.Get();
    TapWhenShown(game, button);
    game.Frames(1);
    Forfeit();
    EXPECT_EQ(multiply.count, 0);
    game.Tap(kbtest::ScreenCenterOf(button->sceneObject()));
    game.Frames(1);
    WatchToTheEnd();
    // A further second gives a repeated raise time to show up in the count.
    game.Seconds(1);
    EXPECT_EQ(multiply.count, 1);
}

TEST_F(RewardedVideoTest, WithNoVideoAvailableTheScreensStayAsTheyWere) {
    Start(engine::AdsFill::None);
    LoseTheLevel(game);
    TapWhenShown(game, LostScreen()->ButtonSkip.Get());
    game.Frames(1);
    EXPECT_FALSE(AdsMediation::IsShowingAd());
    EXPECT_EQ(noVideo.Count("no video"), 1);
    // Leaves time for a late reaction before checking that nothing moved.
    game.Seconds(2);
    EXPECT_FALSE(LostScreen()->Hidden);
    EXPECT_TRUE(LostScreen()->ButtonSkip->sceneObject()->activeInHierarchy());
    // The death leaves the status at Playing, and a request without a video must not move it on.
    EXPECT_EQ(Game()->status, Status::Playing);
    EXPECT_EQ(SaveManager::Instance()->gameData->LastUnlockedLevel, kLevel);
    EXPECT_EQ(LevelManager::Instance()->Current(), kLevel);
}

}  // namespace
