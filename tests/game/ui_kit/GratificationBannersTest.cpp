// The kit's praise banners on the game scene: the style's colour set, which banner a sentence
// shows, the cycle through the configured sentences and the banner hiding itself again.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/GratificationsManger.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::Gratifications;
using KUI::GratificationsManger;
using KUI::KUIActions;
using Sentence = GratificationsManger::SENTENCE;

// Works on the banners of the real game scene, with their configured colour sets and sentences.
// The pointer is borrowed from the scene and lives no longer than the game.
class GratificationBannersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        banners = engine::FindFirst<GratificationsManger>();
        ASSERT_TRUE(banners);
        // The scene applies its own style while loading; a log line from SetSettings would mean
        // that this had not gone through cleanly, and the tests would start from the wrong
        // sprites.
        ASSERT_FALSE(game.log().Contains("GratificationsManger.SetSettings"));
    }
    // Reads the banner's own flag and leaves its parents out, because that flag is what showing
    // and hiding change.
    static bool Up(const engine::Ref<engine::UIImage>& image) { return image->sceneObject()->activeSelf(); }

    kbtest::HeadlessGame game;
    GratificationsManger* banners = nullptr;
};

TEST_F(GratificationBannersTest, TheColourSetGivesItsSpritesAndAMissingOneKeepsTheTemplates) {
    // The test reads the entry at index 1, so there must be at least two.
    ASSERT_GE(banners->gratificationResources.size(), 2u);
    const auto& red = banners->gratificationResources[1];
    ASSERT_EQ(red.color, Gratifications::COLOR_GRATIFICATIONS::RED);
    banners->SetSettings(red.color, Gratifications::PARTICLES_GRATIFICATIONS::NO);
    EXPECT_EQ(banners->completedGO->sprite, red.completed);
    EXPECT_EQ(banners->fantasticGO->sprite, red.amazing);
    EXPECT_FALSE(banners->particlesON);
    // The two settings are independent: the missing colour leaves the red sprites in place, while
    // the particle flag still changes from off to on.
    banners->SetSettings(Gratifications::COLOR_GRATIFICATIONS::YELLOW, Gratifications::PARTICLES_GRATIFICATIONS::YES);
    EXPECT_EQ(banners->completedGO->sprite, red.completed) << "no YELLOW set: the sprites stay";
    EXPECT_TRUE(banners->particlesON);
}

TEST_F(GratificationBannersTest, ASentenceShowsItsBannerAnUnknownOneTheGreatOneAndEachHidesAgain) {
    KUIActions::ShowGratification.Raise(Sentence::COMPLETED);
    EXPECT_TRUE(Up(banners->completedGO));
    EXPECT_FALSE(Up(banners->greatGO));
    // A value outside the enumeration, cast on purpose to reach the fallback banner.
    KUIActions::ShowGratification.Raise(Sentence(42));
    EXPECT_TRUE(Up(banners->greatGO));
    // Both banners were raised without a frame between them, so one wait just over the display
    // time covers both.
    game.Seconds(banners->showSeconds + 0.1f);
    EXPECT_FALSE(Up(banners->completedGO));
    EXPECT_FALSE(Up(banners->greatGO));
}

TEST_F(GratificationBannersTest, TheCycleShowsEachConfiguredSentenceThenStartsAgain) {
    // Replaces the configured list so that the length is known: with three sentences the counter
    // goes 1, 2 and back to 0.
    banners->gratificationSentences = {Sentence::GOOD, Sentence::FANTASTIC, Sentence::AWESOME};
    KUIActions::ShowGratificationsCicle.Raise();
    KUIActions::ShowGratificationsCicle.Raise();
    EXPECT_EQ(banners->cicleCount, 2);
    KUIActions::ShowGratificationsCicle.Raise();
    // No frame runs between the raises, so no banner has timed out and all three are still up
    // together. GOOD is the sentence that shows the great banner.
    EXPECT_TRUE(Up(banners->greatGO) && Up(banners->fantasticGO) && Up(banners->awesomeGO));
    EXPECT_EQ(banners->cicleCount, 0) << "the third call wraps the cycle";
}

}  // namespace
