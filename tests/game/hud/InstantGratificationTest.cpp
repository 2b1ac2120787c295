// The word banners of good shots and the one-line notices on the game scene: banners asked
// for in a burst come out half a second apart on the real clock, each rises and is gone
// 0.9 s after it appeared whatever the game's time scale; a notice up is not replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/hud/UIInstantGratification.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/hud/UIMessages.h"
#include "game/hud/UIMessagesSettings.h"
#include "tests/support/GameScene.h"

namespace {

using Kind = UIInstantGratificationManager::Kind;

class InstantGratificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        manager = UIInstantGratificationManager::InstanceOrNull();
        ASSERT_TRUE(manager) << "the HUD holds the banner manager";
        game.Seconds(1);  // long after any earlier banner
    }
    // Time scale lives in static engine state, so a test that slows time would leave it slow for
    // the tests after it. TearDown runs even when an ASSERT has ended the test early.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    // Leaves out banners already marked destroyed, so one that has ended does not count even if
    // the child search still returns it.
    std::vector<UIInstantGratification*> Banners() const {
        std::vector<UIInstantGratification*> out;
        for (auto* b : manager->GetAllInChildren<UIInstantGratification>())
            if (!b->destroyed()) out.push_back(b);
        return out;
    }
    bool Showing(const std::string& word) const {
        for (auto* b : Banners())
            if (b->tmpText->text == word) return true;
        return false;
    }
    // The real-time clock when a banner with that word is up.
    float SecondsUntilShown(const std::string& word, float& clock) {
        // The caller's clock is carried on rather than restarted, so the result is the time since
        // the caller set it to zero, not since this call. If the word never comes up, the loop
        // ends at 5 seconds and the caller's EXPECT_NEAR fails instead of the test hanging.
        while (!Showing(word) && clock < 5) {
            game.Frames(1);
            clock += engine::Time::unscaledDeltaTime();
        }
        return clock;
    }

    kbtest::HeadlessGame game;
    UIInstantGratificationManager* manager = nullptr;
};

TEST_F(InstantGratificationTest, ABurstComesOutHalfASecondApartInRequestOrder) {
    const engine::Vec3 at{0, 1, 0};
    float clock = 0;
    manager->ShowGratification(Kind::Headshot, at);
    ASSERT_EQ(Banners().size(), 1u) << "the first of a burst shows at once";
    while (clock < 0.1f) game.Frames(1), clock += engine::Time::unscaledDeltaTime();
    // The requests come at about 0.1 s and 0.2 s, yet the banners are due at 0.5 s and 1.0 s: the
    // gap is counted from the banner before. Half a second from each request would give 0.6 s and
    // 0.7 s, both outside the tolerance.
    manager->ShowGratification(Kind::DoubleKill, at);
    while (clock < 0.2f) game.Frames(1), clock += engine::Time::unscaledDeltaTime();
    manager->ShowGratification(Kind::Rampage, at);
    EXPECT_EQ(manager->scheduledCount, 2);
    EXPECT_NEAR(SecondsUntilShown("DOUBLE KILL!", clock), 0.5f, 0.04f);
    EXPECT_FALSE(Showing("RAMPAGE!"));
    EXPECT_NEAR(SecondsUntilShown("RAMPAGE!", clock), 1.0f, 0.04f);
    EXPECT_EQ(manager->scheduledCount, 0);
}

TEST_F(InstantGratificationTest, AKindWithoutABannerShowsNothingAndDelaysNothing) {
    manager->instantGratificationTextData.erase(manager->instantGratificationTextData.begin());  // no headshot
    manager->ShowGratification(Kind::Headshot, {0, 1, 0});
    EXPECT_TRUE(Banners().empty());
    // Must appear with no frame run in between: the request that found no banner may not start the
    // half-second wait.
    manager->ShowGratification(Kind::DoubleKill, {0, 1, 0});
    EXPECT_EQ(Banners().size(), 1u) << "shown at once, not scheduled";
}

TEST_F(InstantGratificationTest, UnderSlowMotionTheBannerStillRisesAndGoesInRealTime) {
    // At a tenth of normal speed, 0.9 s of scaled time would take 9 real seconds, far beyond the 3
    // at which the loop gives up.
    engine::Time::SetTimeScale(0.1f);
    manager->ShowGratification(Kind::Headshot, {0, 1, 0});
    ASSERT_EQ(Banners().size(), 1u);
    UIInstantGratification* banner = Banners().front();
    auto* rect = banner->Get<engine::UIRect>();
    float startY = rect->anchoredPosition.y;
    const float rise = banner->screenHeightPercentageToMove;  // the banner is gone when the loop ends
    float clock = 0, highest = startY;
    bool fadedBeforeGone = false;
    while (!Banners().empty() && clock < 3) {
        game.Frames(1);
        clock += engine::Time::unscaledDeltaTime();
        // The frame in which the banner went is already on the clock. Leaving here keeps the lines
        // below from reading through pointers into a destroyed object.
        if (Banners().empty()) break;
        // Simply the latest position, which is the highest only because the banner keeps rising.
        highest = rect->anchoredPosition.y;
        fadedBeforeGone = fadedBeforeGone || (banner->isFading && clock < 0.9f);
    }
    EXPECT_NEAR(clock, 0.9f, 0.05f) << "gone 0.9 real seconds after it appeared";
    EXPECT_TRUE(fadedBeforeGone);
    const engine::Canvas* canvas = manager->Get<engine::Canvas>();
    ASSERT_TRUE(canvas);
    // The rise is in canvas units: the scale factor turns it into pixels, and the screen height
    // into a share. At a scale of 2 on a screen 1000 pixels high, 50 units are 100 pixels, or 0.1.
    float screenShare = (highest - startY) * canvas->scaleFactor() / canvas->screenSize().y;
    EXPECT_NEAR(screenShare, rise, 0.01f) << "the whole rise, a tenth of the screen";
}

TEST_F(InstantGratificationTest, ANoticeUpIsNotReplacedAndGoesAwayOnItsOwn) {
    auto* messages = engine::FindFirst<UIMessages>();
    ASSERT_TRUE(messages && messages->settings);
    EXPECT_FALSE(messages->container->activeSelf());
    messages->ShowVideoNotAvailable();
    messages->ShowNotEnoughCoins();
    EXPECT_TRUE(messages->container->activeSelf());
    EXPECT_EQ(messages->text->text, messages->settings->videoNotAvailable);
    game.Seconds(messages->showSeconds + 0.1f);
    EXPECT_FALSE(messages->container->activeSelf());
    // The same request that was ignored above is taken now, so it was the notice on show that held
    // it back.
    messages->ShowNotEnoughCoins();
    EXPECT_EQ(messages->text->text, messages->settings->noCoins);
}

}  // namespace
