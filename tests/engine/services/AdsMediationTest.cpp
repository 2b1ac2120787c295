// The local ads mediation network as a game sees it: the order of its events, what a
// rewarded video pays when it is watched or closed early, the pointer closing its screens,
// and the application key kept out of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsAgent.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/AdsScreens.h"
#include "engine/services/AdsSettings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

constexpr const char* kKey = "a1b2c3d4";

// The network's state and event slots are reached statically and so are shared between tests. The
// constructor therefore starts from a reset and hooks every event into one list of strings, and
// the destructor unhooks them again. Tests compare that list to check both which events came and
// in what order.
class AdsMediationTest : public ::testing::Test {
protected:
    AdsMediationTest() {
        AdsMediation::ResetForTests();
        // The rate has to match the factor of 60 in Seconds, which turns a duration into a number
        // of frames.
        engine_.SetClock(std::make_unique<VirtualClock>(60.0));
        engine_.System<InputSystem>();
        Input::SetScreenSize({540, 960});
        settings.appkey = kKey;
        settings.loadDelaySeconds = 1;
        settings.reloadDelaySeconds = 1;
        settings.interstitialSeconds = 2;
        settings.rewardedSeconds = 3;
        // Passes the address of the fixture's own member. The destructor body resets the network
        // while that member still exists.
        AdsMediation::UseSettings(&settings);
        AdsMediation::SetFill(AdsFill::Fill);
        Record(AdsMediation::OnInterstitialReady, "interstitial ready");
        Record(AdsMediation::OnInterstitialOpened, "interstitial opened");
        Record(AdsMediation::OnInterstitialShowSucceeded, "interstitial show succeeded");
        Record(AdsMediation::OnInterstitialClosed, "interstitial closed");
        Record(AdsMediation::OnRewardedVideoOpened, "rewarded opened");
        Record(AdsMediation::OnRewardedVideoClosed, "rewarded closed");
        // These four slots pass arguments, so they cannot go through Record. Their tokens are
        // removed by index in the destructor, so a new one belongs at the end.
        tokens_.push_back(AdsMediation::OnInterstitialShowFailed.Add(
            [this](const AdsError&) { events.push_back("interstitial show failed"); }));
        tokens_.push_back(AdsMediation::OnRewardedVideoRewarded.Add(
            [this](const AdsPlacement& p) { events.push_back("rewarded rewarded " + p.name); }));
        tokens_.push_back(AdsMediation::OnRewardedVideoAvailabilityChanged.Add(
            [this](bool on) { events.push_back(std::string("availability ") + (on ? "true" : "false")); }));
        tokens_.push_back(AdsMediation::OnImpressionData.Add(
            [this](const AdsImpression& i) { events.push_back("impression " + i.adUnit); }));
    }
    ~AdsMediationTest() override {
        // The indices follow the order of the push_back calls in the constructor; a token must go
        // back to the slot that issued it.
        AdsMediation::OnInterstitialShowFailed.Remove(tokens_[0]);
        AdsMediation::OnRewardedVideoRewarded.Remove(tokens_[1]);
        AdsMediation::OnRewardedVideoAvailabilityChanged.Remove(tokens_[2]);
        AdsMediation::OnImpressionData.Remove(tokens_[3]);
        // The handlers capture this, so they have to be off the slots before the fixture is gone.
        for (auto& [slot, token] : plain_) slot->Remove(token);
        AdsMediation::ResetForTests();
    }

    // The handler keeps the bare pointer to name, so pass a string literal or something that lives
    // as long as the fixture.
    void Record(Slot<>& slot, const char* name) {
        plain_.push_back({&slot, slot.Add([this, name] { events.push_back(name); })});
    }
    void Seconds(float s) {
        // The extra frame carries the clock past the deadline instead of stopping right at it: 1
        // second runs 61 frames, 0.5 seconds runs 31.
        for (int i = 0; i < int(s * 60) + 1; ++i) engine_.RunFrame();
    }
    // Presses and releases at the centre of the button's screen rectangle. Each event gets a frame
    // of its own, so the press is handled before the release arrives.
    void Tap(Button* b) {
        Vec2 at = b->sceneObject()->Get<UIRect>()->screenRect().center();
        for (InputEvent::Type type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
            InputEvent e;
            e.type = type;
            e.position = at;
            Input::Queue(e);
            engine_.RunFrame();
        }
    }
    // Dereferences the agent without a check, so use it only after Init; the tests here call Start
    // first.
    AdsScreens& screens() { return AdsMediation::agent()->screens(); }
    // Brings the network to the point where both an interstitial and a rewarded video are loaded,
    // then empties the list so that a test sees only the events it causes itself.
    void Start() {
        AdsMediation::Init(kKey, {AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo});
        AdsMediation::LoadInterstitial();
        Seconds(settings.loadDelaySeconds);
        events.clear();
    }

    Engine engine_;
    AdsSettings settings;
    std::vector<std::string> events;
    std::vector<SlotToken> tokens_;
    std::vector<std::pair<Slot<>*, SlotToken>> plain_;
};

TEST_F(AdsMediationTest, InitLogsTheKeyByItsFirstFourCharactersAndLoadsAfterADelay) {
    kbtest::LogCapture log;
    AdsMediation::Init(kKey, {AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo});
    AdsMediation::LoadInterstitial();
    // Neither call may raise an event before it returns; the results come in later frames.
    EXPECT_TRUE(events.empty());
    Seconds(settings.loadDelaySeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial ready", "availability true"}));
    // Two conditions are needed: no line may hold the whole key, and at least one must hold the
    // shortened form. Without the second, a log that never mentions the key would pass too.
    bool masked = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        masked = masked || line.find("a1b2...") != std::string::npos;
    }
    EXPECT_TRUE(masked);
}

TEST_F(AdsMediationTest, AnInterstitialOpensAndClosesInTheNetworksOrder) {
    Start();
    AdsMediation::ShowInterstitial();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial opened", "interstitial show succeeded",
                                                "impression interstitial"}));
    EXPECT_TRUE(screens().IsBreakShown());
    Tap(screens().closeButton());  // not yet: the countdown runs
    EXPECT_TRUE(AdsMediation::IsShowingAd());
    // The game under the ad stands still while real time runs the countdown.
    double gameTime = Time::timeAsDouble();
    Seconds(settings.interstitialSeconds);
    // Exact equality is meant: not even one frame of game time may pass while the ad is up.
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    Tap(screens().closeButton());
    EXPECT_FALSE(AdsMediation::IsShowingAd());
    EXPECT_EQ(events.back(), "interstitial closed");
    Seconds(0.5f);
    EXPECT_GT(Time::timeAsDouble(), gameTime);
    // Shown once per load: the next show fails until another load.
    events.clear();
    AdsMediation::ShowInterstitial();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial show failed"}));
}

TEST_F(AdsMediationTest, ARewardedVideoPaysInEitherOrderOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdsRewardOrder order;
        bool watched;
        std::vector<std::string> afterOpen;
    };
    // The second column decides whether there is a reward at all, and the first only where it
    // falls relative to the closing. The last case closes early, so its order has nothing to
    // arrange.
    const Case cases[] = {
        {AdsRewardOrder::RewardedFirst, true, {"rewarded rewarded DefaultRewardedVideo", "rewarded closed"}},
        {AdsRewardOrder::ClosedFirst, true, {"rewarded closed", "rewarded rewarded DefaultRewardedVideo"}},
        {AdsRewardOrder::RewardedFirst, false, {"rewarded closed"}},
    };
    // Started once for all cases. Each case relies on the one before having waited for the reload
    // and emptied the list.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << int(c.order) << (c.watched ? " watched" : " closed early"));
        AdsMediation::SetRewardOrder(c.order);
        ASSERT_TRUE(AdsMediation::IsRewardedVideoAvailable());
        AdsMediation::ShowRewardedVideo();
        EXPECT_EQ(events,
                  (std::vector<std::string>{"rewarded opened", "availability false", "impression rewarded_video"}));
        events.clear();
        if (c.watched) {
            Seconds(settings.rewardedSeconds);
            Tap(screens().closeButton());
        } else {
            // Stops about half-way, while the countdown still runs, and leaves through the forfeit
            // button instead of the close button.
            Seconds(settings.rewardedSeconds / 2);
            Tap(screens().forfeitButton());
        }
        EXPECT_FALSE(AdsMediation::IsShowingAd());
        EXPECT_EQ(events, c.afterOpen);
        events.clear();
        // Nothing here asks for a load: after closing, the next rewarded video arrives by itself
        // and raises this single event.
        Seconds(settings.reloadDelaySeconds);
        EXPECT_EQ(events, (std::vector<std::string>{"availability true"}));
        events.clear();
    }
}

TEST_F(AdsMediationTest, TheAlternatingOrderGivesBothOrders) {
    // No reward order is set, so the order in force after a reset is what gets tested.
    Start();
    std::vector<bool> rewardedFirst;
    for (int i = 0; i < 2; ++i) {
        AdsMediation::ShowRewardedVideo();
        // Drops the events of the opening, so that the two left after closing are the reward and
        // the close, and the front one tells which came first.
        events.clear();
        Seconds(settings.rewardedSeconds);
        Tap(screens().closeButton());
        ASSERT_EQ(events.size(), 2u);
        rewardedFirst.push_back(events.front() != "rewarded closed");
        Seconds(settings.reloadDelaySeconds);
    }
    // Only the difference matters; which order comes first is left open.
    EXPECT_NE(rewardedFirst[0], rewardedFirst[1]);
}

TEST_F(AdsMediationTest, TheFillOptionIsParsedStrictly) {
    struct Case {
        const char* text;
        bool ok;
        AdsFill fill;
    };
    for (const Case& c :
         {Case{"fill", true, AdsFill::Fill}, Case{"none", true, AdsFill::None}, Case{"fail", true, AdsFill::Fail},
          Case{"FILL", false, AdsFill::Fill}, Case{"", false, AdsFill::Fill}}) {
        AdsFill parsed = AdsFill::Fill;
        EXPECT_EQ(AdsMediation::ParseFill(c.text, parsed), c.ok) << c.text;
        // For refused text only the false result is checked, not what parsed holds afterwards.
        // Matching is case-sensitive, and the empty string is refused.
        if (c.ok) EXPECT_EQ(parsed, c.fill) << c.text;
    }
}

}  // namespace
