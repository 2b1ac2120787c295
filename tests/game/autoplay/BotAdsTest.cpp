// The bot moves on through the ads that cover the game: it waits until an ad may be closed
// and closes it through the pointer, so a rewarded video it sits through pays out.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/services/AdsMediation.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/flow/GameManager.h"
#include "game/services/KADSManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::AdsMediation;
using Korvel::ADS::KADSManager;

TEST(BotAdsTest, TheBotClosesAnInterstitialAndSitsThroughARewardedVideo) {
    AdsMediation::ResetForTests();
    kbtest::HeadlessGame game;
    game.engine().System<engine::InputSystem>().AddSource(std::make_unique<AutoplayBot>([](const std::string&) {}));
    ASSERT_TRUE(game.LoadScene("Loader"));
    // The bot answers the consent dialog, which starts the ads.
    ASSERT_TRUE(game.FramesUntil([] { return GameManager::InstanceOrNull() != nullptr; }, 600));
    KADSManager* manager = KADSManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    manager->deltaTimeAds = 0;
    manager->debug = true;
    game.Seconds(2);  // loaded

    KADSManager::OnShowInterstitial.Raise();
    ASSERT_TRUE(AdsMediation::IsShowingAd());
    EXPECT_TRUE(game.FramesUntil([] { return !AdsMediation::IsShowingAd(); }, 1200));
    EXPECT_TRUE(game.log().Contains("ads:interstitial:show:close"));

    int paid = 0;
    KADSManager::OnShowRewardedVideo.Raise([&](const engine::AdsPlacement*) { ++paid; });
    ASSERT_TRUE(AdsMediation::IsShowingAd());
    EXPECT_TRUE(game.FramesUntil([] { return !AdsMediation::IsShowingAd(); }, 2400));
    EXPECT_EQ(paid, 1);
}

}  // namespace
