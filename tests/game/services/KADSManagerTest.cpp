// The ads manager over the local mediation network, in the game's loader scene: consent,
// the interstitial interval, the rewarded video's two-event completion, and the network's
// fill settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsAgent.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/ConsentDialog.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/AdsSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/signals/ValueSignal.h"
#include "game/services/KADSManager.h"
#include "game/services/KGDPR.h"
#include "game/services/KanalyticsManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::AdsFill;
using engine::AdsMediation;
using engine::AdsRewardOrder;
using Korvel::ADS::KADSManager;

constexpr float kLoaded = 2.0f;  // past the network's load delay

class KADSManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mediation keeps its state in statics, so it is reset before the scene loads and
        // again in TearDown; a fill or reward order set by one test would otherwise reach the
        // next.
        AdsMediation::ResetForTests();
        ASSERT_TRUE(game.LoadScene("Loader"));
        manager = KADSManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        // Turns on the routine lines that many checks look for; with debug off they are not
        // logged.
        manager->debug = true;
        // Fixes the interval between interstitials at 30 seconds, so the timing in the tests does
        // not depend on the value set in the scene.
        manager->deltaTimeAds = 30;
    }
    void TearDown() override { AdsMediation::ResetForTests(); }

    // Answers the consent dialog as a player does (once: a later call finds it answered).
    void GiveConsent() {
        engine::SceneObject* accept = nullptr;
        // The lambda assigns the button as it looks for it. If none appears within ten frames the
        // tap is skipped and just the load time passes, which is what makes a repeated call
        // harmless.
        if (game.FramesUntil([&] { return (accept = game.Find(engine::ConsentDialog::kAcceptButtonName)); }, 10))
            game.Tap(accept->Get<engine::UIRect>()->screenRect().center());
        game.Seconds(kLoaded);
    }
    engine::AdsScreens& screens() { return AdsMediation::agent()->screens(); }
    bool AdOnScreen() { return AdsMediation::IsShowingAd(); }
    // Taps the middle of the button through the pointer instead of calling its handler, so a
    // button that is not yet active does not respond, as for a player.
    void TapButton(engine::Button* b) { game.Tap(b->sceneObject()->Get<engine::UIRect>()->screenRect().center()); }
    // Watches the ad on screen to its end, then closes it through its close button.
    void WatchAndClose() {
        ASSERT_TRUE(AdOnScreen());
        // Half a second more than the video lasts, so its end has been handled before the close
        // button is tapped.
        game.Seconds(engine::AdsMediation::settings()->rewardedSeconds + 0.5f);
        TapButton(screens().closeButton());
        EXPECT_FALSE(AdOnScreen());
    }
    // A rewarded request whose callback counts its calls.
    void RequestRewarded() {
        // The callback is held until the video is completed, possibly long after this function
        // returns, so it captures the fixture and not a local. It is expected to be called with a
        // null placement.
        KADSManager::OnShowRewardedVideo.Raise([this](const engine::AdsPlacement* p) {
            ++callbacks;
            EXPECT_EQ(p, nullptr);
        });
    }

    kbtest::HeadlessGame game;
    KADSManager* manager = nullptr;
    int callbacks = 0;
};

TEST_F(KADSManagerTest, NothingStartsBeforeConsentAndTheKeyIsNeverLoggedWhole) {
    // With no interval to wait for, the refusal below comes from the network and not from the
    // manager's timer.
    manager->deltaTimeAds = 0;
    game.Seconds(3);
    KADSManager::OnShowInterstitial.Raise();  // the network refuses: it has not started
    RequestRewarded();
    EXPECT_FALSE(AdsMediation::IsInitialized());
    EXPECT_FALSE(manager->initialized);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(game.log().Contains("ads:interstitial:show:faild"));
    EXPECT_FALSE(game.log().Contains("ADS:initialization"));

    GiveConsent();
    EXPECT_TRUE(manager->initialized);
    EXPECT_TRUE(game.log().Contains("<color=yellow>ADS:initialization</color>"));
    EXPECT_TRUE(game.log().Contains("ads:interstitial:ready"));
    EXPECT_TRUE(game.log().Contains("ads:rewardedVideo:availabilityChange:is available = True"));
    EXPECT_EQ(manager->appkey, "5b0d3a7c");
    EXPECT_TRUE(game.log().Contains("5b0d"));
    // The whole key must not be logged, while the check above requires its first four characters,
    // so logging nothing would not pass.
    EXPECT_FALSE(game.log().Contains(manager->appkey));

    // Initialised once per run, however often consent is announced.
    game.log().Clear();
    Korvel::GDPR::KGDPR::onConsentGiven.Raise();
    EXPECT_FALSE(game.log().Contains("ADS:initialization"));
}

TEST_F(KADSManagerTest, InterstitialsKeepTheirInterval) {
    std::vector<std::string> designEvents;
    // Other parts of the game raise design events too, so just those that begin with
    // "Interstitials:" are kept. The lambda refers to a local vector, which is why the token is
    // removed further down.
    engine::SlotToken token = Korvel::Analytics::KanalyticsManager::OnDesigEvent.Add([&](const std::string& id) {
        if (id.rfind("Interstitials:", 0) == 0) designEvents.push_back(id);
    });
    GiveConsent();  // the interval starts at initialisation
    // About 2 s of loading and these 10 s make 12, short of the 30 required. The next wait adds 30
    // - 10 = 20, which gives about 32 and lets the request through.
    game.Seconds(10);
    KADSManager::OnShowInterstitial.Raise();
    EXPECT_FALSE(AdOnScreen());
    game.Seconds(manager->deltaTimeAds - 10);
    KADSManager::OnShowInterstitial.Raise();
    ASSERT_TRUE(AdOnScreen());
    EXPECT_TRUE(game.log().Contains("ads:interstitial:show:success"));

    // Closable only once its countdown has run out.
    TapButton(screens().closeButton());
    EXPECT_TRUE(AdOnScreen());
    // A second request while one is on screen is passed on (and refused by the network).
    game.log().Clear();
    KADSManager::OnShowInterstitial.Raise();
    EXPECT_TRUE(game.log().Contains("ads:interstitial:show:faild"));
    game.Seconds(AdsMediation::settings()->interstitialSeconds);
    TapButton(screens().closeButton());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(game.log().Contains("ads:interstitial:show:close"));
    int level = Korvel::LevelManagement::LevelLoadManager::Instance()->currLevelIndex;
    // Exactly two events in this order: neither the request inside the interval nor the one made
    // over a running ad adds an entry.
    EXPECT_EQ(designEvents, (std::vector<std::string>{"Interstitials:ShowSucceeded:Level_" + std::to_string(level),
                                                      "Interstitials:Closed:Level_" + std::to_string(level)}));
    Korvel::Analytics::KanalyticsManager::OnDesigEvent.Remove(token);

    // The interval restarts at the close, and the next interstitial is loaded.
    game.Seconds(10);
    KADSManager::OnShowInterstitial.Raise();
    EXPECT_FALSE(AdOnScreen());
    // Ten seconds after the close the request was refused; with 30 more, 40 have passed since then
    // and the next ad shows.
    game.Seconds(manager->deltaTimeAds);
    KADSManager::OnShowInterstitial.Raise();
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(KADSManagerTest, ARewardedVideoPaysOnceAfterBothEventsInEitherOrder) {
    for (AdsRewardOrder order : {AdsRewardOrder::RewardedFirst, AdsRewardOrder::ClosedFirst}) {
        SCOPED_TRACE(order == AdsRewardOrder::RewardedFirst ? "rewarded first" : "closed first");
        // Set at the start of each round. In the second round GiveConsent finds no dialog and
        // merely waits.
        AdsMediation::SetRewardOrder(order);
        GiveConsent();
        callbacks = 0;
        game.log().Clear();
        RequestRewarded();
        ASSERT_TRUE(AdOnScreen());
        game.Seconds(AdsMediation::settings()->rewardedSeconds + 0.5f);
        EXPECT_EQ(game.log().Contains("ads:rewardedVideo:reward"), order == AdsRewardOrder::RewardedFirst);
        EXPECT_EQ(callbacks, 0);
        // rewardSteps counts the events received for the current video. At its end the reward has
        // arrived in one order (1) and nothing in the other (0); closing brings both to two, which
        // pays once and returns the count to 0.
        EXPECT_EQ(manager->rewardSteps, order == AdsRewardOrder::RewardedFirst ? 1 : 0);
        TapButton(screens().closeButton());
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(manager->rewardSteps, 0);
        EXPECT_TRUE(game.log().Contains("ads:rewardedVideo:reward"));
        EXPECT_TRUE(game.log().Contains("ads:rewardedVideo:video closed"));

        // A completed video restarts the interstitial interval.
        KADSManager::OnShowInterstitial.Raise();
        EXPECT_FALSE(AdOnScreen());
        // Lets the network load the next video, without which the request of the second round
        // would be refused.
        game.Seconds(AdsMediation::settings()->reloadDelaySeconds + 0.5f);
    }
}

TEST_F(KADSManagerTest, ClosingEarlyPaysNothingAndTheNextVideoStartsAfresh) {
    AdsMediation::SetRewardOrder(AdsRewardOrder::ClosedFirst);
    GiveConsent();
    RequestRewarded();
    // Three seconds in, the reward is not yet earned, so the video is left through the forfeit
    // button and not the close button.
    game.Seconds(3);
    TapButton(screens().forfeitButton());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(manager->rewardSteps, 1);  // the closed event alone
    EXPECT_FALSE(game.log().Contains("ads:rewardedVideo:reward"));

    // No video is available until the network has loaded the next one.
    RequestRewarded();
    EXPECT_FALSE(AdOnScreen());
    game.Seconds(AdsMediation::settings()->reloadDelaySeconds + 0.5f);
    RequestRewarded();
    // The new request has to clear the step left by the forfeited video. If it stayed at 1, the
    // first event of this video would make two and pay before the second event had come.
    EXPECT_EQ(manager->rewardSteps, 0);
    WatchAndClose();
    EXPECT_EQ(callbacks, 1);
}

// One fill setting of the network with what it should cause: whether the manager reports that no
// video is available, and the log lines expected.
struct FillCase {
    AdsFill fill;
    bool noVideoSignal;  // the request finds no video available
    std::vector<std::string> lines;
};

// Takes the loaded scene and the helpers from the fixture above and adds the parameter, so the
// body runs once for each FillCase.
class KADSManagerFillTest : public KADSManagerTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(KADSManagerFillTest, NoAdShowsAndTheRewardedCallbackIsNeverCalled) {
    const FillCase& c = GetParam();
    // Set before consent, because the network starts loading ads once consent has been given.
    AdsMediation::SetFill(c.fill);
    manager->deltaTimeAds = 0;
    GiveConsent();
    int noVideo = 0;
    manager->OnNoRewardedVideoAvailable->Register([&] { ++noVideo; });
    RequestRewarded();
    KADSManager::OnShowInterstitial.Raise();
    // Longer than a whole rewarded video, so a callback that was merely late would still be
    // caught.
    game.Seconds(AdsMediation::settings()->rewardedSeconds + 1);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(noVideo, c.noVideoSignal ? 1 : 0);
    for (const std::string& line : c.lines) EXPECT_TRUE(game.log().Contains(line)) << line;
}

// With None nothing loads, so the request already finds no video and the signal is raised. With
// Fail both ads are announced as ready and fail when shown, so availability is True and the signal
// stays silent.
INSTANTIATE_TEST_SUITE_P(
    Fill, KADSManagerFillTest,
    ::testing::Values(FillCase{AdsFill::None, true, {"ads:interstitial:faild", "ads:interstitial:show:faild"}},
                      FillCase{AdsFill::Fail,
                               false,
                               {"ads:interstitial:ready", "ads:interstitial:show:faild",
                                "ads:rewardedVideo:availabilityChange:is available = True",
                                "ads:rewardedVideo:faild to show"}}));

TEST_F(KADSManagerTest, TheBannerLoadsHidesAndComesBack) {
    GiveConsent();
    KADSManager::OnLoadBanner.Raise();
    game.Seconds(kLoaded);
    EXPECT_TRUE(screens().IsBannerShown());
    // Hiding and showing act at once, with no load time in between, so the banner that comes back
    // is the one already loaded.
    manager->ChangeBannerVisibility(false);
    EXPECT_FALSE(screens().IsBannerShown());
    EXPECT_TRUE(game.log().Contains("ads:banner:hide"));
    manager->ChangeBannerVisibility(true);
    EXPECT_TRUE(screens().IsBannerShown());
}

TEST_F(KADSManagerTest, ASecondManagerDestroysItselfAndOnlyTheFirstStarts) {
    // The second scene loads while consent is still open, so both managers could be waiting for
    // it; the count at the end shows that one of them starts.
    ASSERT_TRUE(game.LoadScene("Loader"));  // a later scene that holds a manager too
    game.Frames(1);
    EXPECT_TRUE(game.log().Contains("<color=red>destroy: KADSManager</color>"));
    EXPECT_EQ(KADSManager::instance.Get(), manager);
    EXPECT_EQ(engine::FindAll<KADSManager>().size(), 1u);
    GiveConsent();
    int starts = 0;
    // A comparison used as a number: each line that holds the text adds one.
    for (const std::string& line : game.log().lines()) starts += line.find("ADS:initialization") != std::string::npos;
    EXPECT_EQ(starts, 1);
}

TEST_F(KADSManagerTest, RoutineLinesWaitForTheDebugSwitch) {
    manager->debug = false;
    GiveConsent();
    // The start of the ads is logged whatever the switch says; the routine line about a ready
    // interstitial is not.
    EXPECT_TRUE(game.log().Contains("ADS:initialization"));
    EXPECT_FALSE(game.log().Contains("ads:interstitial:ready"));
}

}  // namespace
