// The kit's progress bars built by their builder on the game scene and driven through the
// hub's slots: the fill bar stops at its target and ignores a target of 0 or less, the dotted
// bar counts to four whatever the target and resets itself on the fifth point.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/DotProgressbarManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/Progressbar.h"
#include "game/ui_kit/ProgressbarManager.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::KUIActions;
using KUI::Progressbar;

class ProgressBarsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kbtest::StartGameAt(game, 2)); }
    // The builder's constructor does all the work and its object is dropped at once; what remains
    // is the bar under the holder. One frame lets the new components start before the manager is
    // looked up. T has to match the type, ProgressbarManager for ROUNDED and DotProgressbarManager
    // for DOTTED, or the lookup finds nothing and the test stops at its first assertion.
    template <class T>
    T* Build(Progressbar::TYPE type) {
        holder = engine::CreateObject("ProgressBarHolder");
        Progressbar(type, Progressbar::COLOR_BAR::GREEN, Progressbar::COLOR_BASE::BLUE, Progressbar::COLOR_DOTTED::PINK,
                    holder->transform());
        game.Frames(1);
        return holder->GetInChildren<T>();
    }

    kbtest::HeadlessGame game;
    engine::SceneObject* holder = nullptr;
};

TEST_F(ProgressBarsTest, TheFillBarStopsAtItsTargetAndRefusesAnEmptyOne) {
    auto* bar = Build<KUI::ProgressbarManager>(Progressbar::TYPE::ROUNDED);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(game.log().Contains("ProgressbarManager.SetSettings"));
    EXPECT_EQ(bar->progressImageFill->sprite, bar->fillbarSprites[1]) << "GREEN";
    KUIActions::ShowProgressBarAction.Raise(3);
    EXPECT_TRUE(bar->container->activeSelf());
    // Two and two make 4 against a target of 3, so the score is held at 3. The score changes
    // inside the raise, but the fill is animated and is read only after speedPointsAnimation has
    // passed.
    KUIActions::AddPointsAction.Raise(2);
    KUIActions::AddPointsAction.Raise(2);
    EXPECT_EQ(bar->currentScore, 3);
    game.Seconds(bar->speedPointsAnimation + 0.1f);
    EXPECT_FLOAT_EQ(bar->progressImageFill->fillAmount, 1);
    float markerAtEnd = bar->particleTransform->transform().localPosition().x;
    EXPECT_NEAR(markerAtEnd, bar->endPointSpike->transform().localPosition().x, 0.5f);
    KUIActions::AddPointsAction.Raise(1);
    EXPECT_EQ(bar->currentScore, 3);

    KUIActions::ShowProgressBarAction.Raise(0);
    KUIActions::ShowProgressBarAction.Raise(-2);
    EXPECT_EQ(bar->scoreToReach, 3) << "a target of 0 or less leaves the bar as it was";
    EXPECT_EQ(bar->currentScore, 3);

    // The marker jumps back to its start within the raise, with no frame run, while the fill takes
    // the animation time to drain to 0.
    KUIActions::ResetProgressBarAction.Raise();
    EXPECT_EQ(bar->particleTransform->transform().localPosition().x, bar->posStart.x);
    game.Seconds(bar->speedPointsAnimation + 0.1f);
    EXPECT_FLOAT_EQ(bar->progressImageFill->fillAmount, 0);
    KUIActions::HideProgressBarAction.Raise();
    EXPECT_TRUE(bar->container->activeSelf()) << "the bar plays its way out";
    game.Seconds(0.5f);
    EXPECT_FALSE(bar->container->activeSelf());
}

TEST_F(ProgressBarsTest, TheDotsCountToFourAndTheFifthPointRipplesThemOut) {
    auto* bar = Build<KUI::DotProgressbarManager>(Progressbar::TYPE::DOTTED);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->dots.size(), 4u);
    // Counts dots at practically full scale, so one that is still growing or shrinking is not lit.
    auto lit = [&] {
        int n = 0;
        for (const auto& d : bar->dots) n += d->transform().localScale().x > 0.99f;
        return n;
    };
    KUIActions::ShowProgressBarAction.Raise(10);
    EXPECT_EQ(bar->dotsToReach, 4);
    // The first dot lights by itself after the show: half a second, then its own animation, then a
    // small margin.
    game.Seconds(0.5f + bar->speedPointsAnimation + 0.1f);
    EXPECT_EQ(lit(), 1) << "the first dot lights on show";
    // The amount is ignored and each raise moves on one dot. Three raises of 5 bring the lit dots
    // from one to four; the raise of 1 that follows takes currentDot to 4 with nothing left to
    // light.
    for (int i = 0; i < 3; ++i) KUIActions::AddPointsAction.Raise(5);
    game.Seconds(bar->speedPointsAnimation + 0.1f);
    EXPECT_EQ(lit(), 4);
    KUIActions::AddPointsAction.Raise(1);  // index 4: past the last dot, not past the target
    EXPECT_EQ(bar->currentDot, 4);
    EXPECT_EQ(lit(), 4);
    KUIActions::AddPointsAction.Raise(1);
    EXPECT_EQ(bar->currentDot, 0) << "the fifth point resets";
    // The index is back at 0 at once, but the dots need this time to go out. Only then does the
    // first dot grow again, so the two waits cannot be merged without missing the moment when none
    // is lit.
    game.Seconds(0.7f);
    EXPECT_EQ(lit(), 0);
    game.Seconds(0.1f + bar->speedPointsAnimation + 0.1f);
    EXPECT_EQ(lit(), 1) << "and the first dot comes back";
}

}  // namespace
