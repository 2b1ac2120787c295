// The level label on the game scene: its own counter in the preference store, its text and
// its fades, driven through the hub's slots as the game drives them.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"
#include "game/core/signals/SharedValue.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUILevelManager.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::KUIActions;
using KUI::KUILevelManager;

// Pads 1 to 01 but leaves 10 and 123 as they are, so two digits are a minimum and longer numbers
// are not cut. The function is static and needs no scene.
TEST(LevelLabelTest, NumbersAreTwoDigitsAtLeast) {
    EXPECT_EQ(KUILevelManager::LabelFor(1), "LEVEL 01");
    EXPECT_EQ(KUILevelManager::LabelFor(9), "LEVEL 09");
    EXPECT_EQ(KUILevelManager::LabelFor(10), "LEVEL 10");
    EXPECT_EQ(KUILevelManager::LabelFor(123), "LEVEL 123");
}

// Starts the normal level flow, which shows the label by itself, so the tests begin with the label
// already on its way in.
class LevelLabelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        label = engine::FindFirst<KUILevelManager>();
        ASSERT_TRUE(label && label->textLevel);
    }
    const std::string& Text() const { return label->textLevel->text; }

    kbtest::HeadlessGame game;
    KUILevelManager* label = nullptr;
};

TEST_F(LevelLabelSceneTest, TheLevelStartFadesInTheLabelInTheStylesColour) {
    EXPECT_EQ(Text(), "LEVEL 01") << "an empty store starts at level 1";
    ASSERT_FALSE(label->colorsText.empty());
    // Compares colour channels but not alpha, because the fade is still changing alpha at this
    // point.
    EXPECT_EQ(label->textLevel->color.r, label->colorsText[0].r) << "WHITE is the first colour";
    EXPECT_EQ(label->textLevel->color.b, label->colorsText[0].b);
    // The fade's length comes from the label itself, with a tenth of a second added so the check
    // falls after its end.
    game.Seconds(label->speedAnimation + 0.1f);
    EXPECT_FLOAT_EQ(label->textLevel->color.a, 1);
    KUIActions::HideLevelLabelAction.Raise();
    game.Seconds(label->speedAnimation + 0.1f);
    EXPECT_FLOAT_EQ(label->textLevel->color.a, 0);
}

TEST_F(LevelLabelSceneTest, AnUpgradeOrAForcedLevelShowsOnlyAtTheNextShowAndIsStored) {
    // Moves the counter from 1 to 2 but leaves the text alone; only the show below writes the new
    // number.
    KUIActions::UpgradeLevelLabelAction.Raise();
    EXPECT_EQ(Text(), "LEVEL 01");
    KUIActions::ShowLevelLabelAction.Raise();
    EXPECT_EQ(Text(), "LEVEL 02");
    EXPECT_EQ(engine::Prefs::GetInt(KUILevelManager::kLevelKey), 2);
    // Sets the counter directly to 15 instead of adding to it, and like the upgrade waits for the
    // next show.
    KUIActions::ForceLevelLabel.Raise(15);
    EXPECT_EQ(Text(), "LEVEL 02");
    KUIActions::ShowLevelLabelAction.Raise();
    EXPECT_EQ(Text(), "LEVEL 15");
    // Unlike the upgrade and the forced level, a reset needs no show: the text and the stored
    // number are both back at 1 straight away.
    KUIActions::ResetLevelLabelAction.Raise();
    EXPECT_EQ(Text(), "LEVEL 01") << "a reset refreshes the text at once";
    EXPECT_EQ(engine::Prefs::GetInt(KUILevelManager::kLevelKey), 1);
}

}  // namespace

// Needs its own game, because the fixture above starts a normal level and this test must start in
// a challenge.
TEST(LevelLabelChallengeTest, AChallengeLevelHasNoLevelLabelAndTheNextNormalLevelHasItBack) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(kbtest::StartChallengeAt(game, 0));
    auto* label = engine::FindFirst<KUILevelManager>();
    ASSERT_TRUE(label && label->textLevel);
    game.Seconds(label->speedAnimation + 0.1f);
    // The challenge hides the label by scaling its text to zero, not through the alpha that the
    // fades use, so a fade that has run to its end does not bring it back.
    EXPECT_EQ(label->textLevel->transform().localScale(), engine::Vec3::Zero()) << "hidden in the challenge";
    auto* mode = label->challengeMode;
    ASSERT_NE(mode, nullptr);
    // The label reacts to the change of the shared value itself: no frame runs and no slot is
    // raised before the scale is checked.
    mode->SetValue(false);
    EXPECT_EQ(label->textLevel->transform().localScale(), engine::Vec3::One()) << "back with the normal levels";
}
