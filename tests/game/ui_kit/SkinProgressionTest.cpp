// The skin progression screen on the game scene, shown through the hub as the game shows it
// after a win: the bar fills while the percentage counts, then either the continue button
// fades in or, once the bar is full, the revealed skin comes up with its get and lose buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/SkinProgressionManager.h"
#include "tests/support/GameScene.h"

namespace {

using KUI::KUIActions;

// Every test drives the one screen found in the level scene through the hub's actions and reads
// the result from its widgets. The percentages gathered in `counted` are never cleared, so after a
// second show in the same test only its last entry speaks for the latest fill.
class SkinProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        screen = engine::FindFirst<SkinProgressionManager>();
        ASSERT_TRUE(screen);
    }
    // Runs until the bar stops moving, keeping each percentage written on the way.
    void RunTheFill() {
        // No fill is negative, so the first frame can never pass for a standstill.
        float last = -1;
        int still = 0;
        // Ends after five frames in a row with the same fill, or after 400 frames if the bar never
        // settles.
        for (int i = 0; i < 400 && still < 5; ++i) {
            game.Frames(1);
            if (counted.empty() || counted.back() != screen->Precentage->text) counted.push_back(screen->Precentage->text);
            float fill = screen->fillable->fillAmount;
            // The alpha condition matters because the bar stands still at its old value while the
            // screen fades in. With a show from 0.5 to 0.75, five frames at 0.5 would otherwise
            // end the run before the fill had begun.
            still = fill == last && screen->group->alpha >= 1 ? still + 1 : 0;
            last = fill;
        }
    }
    // Looks at the container's own flag only, while Active below also needs every parent to be
    // active.
    bool SkinShown() const { return screen->skinContainer->sceneObject()->activeSelf(); }
    bool Active(const engine::Button& b) const { return b.sceneObject()->activeInHierarchy(); }

    kbtest::HeadlessGame game;
    SkinProgressionManager* screen = nullptr;
    std::vector<std::string> counted;
};

TEST_F(SkinProgressionTest, WithoutASkinTheCounterRunsFromTheOldToTheNewProgressAndContinueFadesIn) {
    EXPECT_EQ(screen->group->alpha, 0);
    EXPECT_FALSE(screen->group->blocksTouches) << "hidden, it leaves the pointer to the game";
    KUIActions::ShowSkinProgression.Raise(0.5f, 0.75f, nullptr);
    game.Frames(1);
    EXPECT_EQ(screen->fillable->fillAmount, 0.5f);
    EXPECT_FALSE(screen->buttonContinue->interactable);
    RunTheFill();
    ASSERT_GE(counted.size(), 3u);
    EXPECT_EQ(counted.front(), "50%");
    EXPECT_EQ(counted.back(), "75%");
    // stoi stops at the percent sign, so "50%" reads as 50. Repeats were dropped while gathering,
    // so a strict rise means that the counter never steps back.
    for (size_t i = 1; i < counted.size(); ++i) EXPECT_LT(std::stoi(counted[i - 1]), std::stoi(counted[i]));
    EXPECT_FLOAT_EQ(screen->fillable->fillAmount, 0.75f);
    game.Seconds(screen->duration + 0.1f);
    EXPECT_FLOAT_EQ(screen->continueGroup->alpha, 1);
    EXPECT_TRUE(screen->buttonContinue->interactable);
    EXPECT_FALSE(screen->buttonGet->interactable);
    EXPECT_FALSE(screen->getGroup->blocksTouches);
    EXPECT_FALSE(SkinShown());
    EXPECT_FALSE(Active(*screen->buttonLoseSkin));

    // Continue leads on the way the level complete popup's continue does.
    int leads = 0;
    // The slot refers to a local counter and the action outlives the test, so the token is removed
    // as soon as the tap has been handled.
    engine::SlotToken token = KUIActions::WinContinueButtonPressedAction.Add([&] { ++leads; });
    game.Tap(kbtest::ScreenCenterOf(screen->buttonContinue->sceneObject()));
    game.Frames(2);
    KUIActions::WinContinueButtonPressedAction.Remove(token);
    EXPECT_EQ(leads, 1);
}

TEST_F(SkinProgressionTest, AFullBarRevealsTheSkinADelayAfterTheFillWithGetAndLose) {
    const engine::Sprite* skin = engine::Sprite::Load("sprites/kui/skin_silhouette.svg");
    // The progress passes 1 on purpose: the text goes on to "115%" while the fill is held at 1.
    // Reaching a full bar with a sprite given is what leads to the reveal instead of the continue
    // button.
    KUIActions::ShowSkinProgression.Raise(0.9f, 1.15f, skin);
    RunTheFill();
    EXPECT_EQ(counted.back(), "115%");
    EXPECT_FLOAT_EQ(screen->fillable->fillAmount, 1) << "the bar stops full";
    EXPECT_EQ(screen->skinPreview->sprite, skin);
    // The lose button is up as soon as the bar is full, one delay earlier than the skin and its
    // get button, so for a while the skin can be refused but not taken.
    EXPECT_TRUE(Active(*screen->buttonLoseSkin));
    EXPECT_FALSE(SkinShown()) << "the skin waits for the delay after the fill";
    EXPECT_FALSE(screen->buttonGet->interactable);
    game.Seconds(screen->delay + 0.05f);
    EXPECT_TRUE(SkinShown());
    EXPECT_TRUE(screen->buttonGet->interactable);
    EXPECT_FALSE(screen->buttonContinue->interactable);
    EXPECT_FALSE(screen->continueGroup->blocksTouches);
    // The get button can be pressed from the moment the skin shows, but its group needs the
    // duration to fade in while the bar's background fades out.
    game.Seconds(screen->duration + 0.1f);
    EXPECT_FLOAT_EQ(screen->getGroup->alpha, 1);
    EXPECT_FLOAT_EQ(screen->background->alpha, 0) << "the bar gives way to the skin";
    EXPECT_FALSE(screen->emoticonsContainer->activeSelf());

    int gets = 0, loses = 0;
    engine::SlotToken get = KUIActions::GetSkin.Add([&] { ++gets; });
    game.Tap(kbtest::ScreenCenterOf(screen->buttonGet->sceneObject()));
    game.Frames(2);
    KUIActions::GetSkin.Remove(get);
    EXPECT_EQ(gets, 1);
    game.Seconds(1.0f);  // the lose button's "play" has brought it in
    EXPECT_FLOAT_EQ(screen->buttonLoseSkin->sceneObject()->Get<engine::UIGroup>()->alpha, 1);
    engine::SlotToken lose = KUIActions::LoseSkin.Add([&] { ++loses; });
    game.Tap(kbtest::ScreenCenterOf(screen->buttonLoseSkin->sceneObject()));
    game.Frames(2);
    KUIActions::LoseSkin.Remove(lose);
    EXPECT_EQ(loses, 1);

    // Hiding only the skin keeps the screen itself: the skin and its lose button go, and the
    // continue button takes over as the way on.
    KUIActions::HideSkin.Raise();
    game.Seconds(screen->duration + 0.1f);
    EXPECT_FALSE(SkinShown());
    EXPECT_FALSE(Active(*screen->buttonLoseSkin));
    EXPECT_TRUE(screen->buttonContinue->interactable);
}

TEST_F(SkinProgressionTest, ShowingAgainStartsFromAResetScreenAndHidingFadesItOut) {
    KUIActions::ShowSkinProgression.Raise(0.9f, 1.15f, engine::Sprite::Load("sprites/kui/skin_silhouette.svg"));
    RunTheFill();
    game.Seconds(screen->delay + screen->duration + 0.1f);
    ASSERT_TRUE(SkinShown());
    // Raised over a screen that still shows its skin, with no hide in between. Within one frame
    // the show must undo the earlier reveal: the container inactive and back at scale 0, the lose
    // button gone, the background opaque again and the fill at the new start of 0.2.
    KUIActions::ShowSkinProgression.Raise(0.2f, 0.4f, nullptr);
    game.Frames(1);
    EXPECT_FALSE(SkinShown());
    EXPECT_EQ(screen->skinContainer->transform().localScale().x, 0);
    EXPECT_FALSE(Active(*screen->buttonLoseSkin));
    EXPECT_EQ(screen->fillable->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(screen->background->alpha, 1);
    RunTheFill();
    KUIActions::HideSkinProgression.Raise();
    game.Seconds(screen->duration + 0.1f);
    EXPECT_FLOAT_EQ(screen->group->alpha, 0);
    EXPECT_FALSE(screen->group->blocksTouches);
}

TEST_F(SkinProgressionTest, UnderTheLevelCompletePopupOnlyThePopupsContinueLeadsOnAndTheScreenLeavesWithIt) {
    // The popup has to be up before the progression is shown, as its presence is what keeps the
    // screen's own continue button away.
    KUIActions::ShowLevelCompleteAction.Raise(0);
    KUIActions::ShowSkinProgression.Raise(0.25f, 0.5f, nullptr);
    RunTheFill();
    game.Seconds(screen->duration + 0.1f);
    EXPECT_EQ(counted.back(), "50%");
    EXPECT_FALSE(Active(*screen->buttonContinue)) << "one continue button on the screen";
    // No HideSkinProgression is raised here: the popup's hide alone must fade the screen out, and
    // the continue button must not come back on the way.
    KUIActions::HideLevelCompleteAction.Raise();
    game.Seconds(screen->duration + 0.1f);
    EXPECT_FLOAT_EQ(screen->group->alpha, 0);
    EXPECT_FALSE(screen->group->blocksTouches);
    EXPECT_FALSE(Active(*screen->buttonContinue));
}

// A player who passes the skin over as soon as its lose button comes up, before the skin
// itself shows, must not be offered it on the way out (a second tap would start the level
// twice); closing the screen mid-fill offers nothing either.
TEST_F(SkinProgressionTest, AScreenClosedBeforeItsSkinComesUpOffersNothing) {
    const engine::Sprite* skin = engine::Sprite::Load("sprites/kui/skin_silhouette.svg");
    KUIActions::ShowSkinProgression.Raise(0.9f, 1.15f, skin);
    RunTheFill();
    ASSERT_TRUE(Active(*screen->buttonLoseSkin));
    ASSERT_FALSE(SkinShown());
    KUIActions::HideLevelCompleteAction.Raise();
    // Waits past the moment at which the pending reveal would have come and its fade ended, so a
    // reveal that outlived the close would show up in the checks.
    game.Seconds(screen->delay + screen->duration + 0.1f);
    EXPECT_FALSE(SkinShown());
    EXPECT_FALSE(screen->buttonGet->interactable);

    KUIActions::ShowSkinProgression.Raise(0.9f, 1.15f, skin);
    game.Seconds(screen->delay + 0.1f);  // faded in, filling
    // This time the close comes before the bar is full, so not even the lose button has appeared.
    // The wait after it leaves time for a fill that kept running to finish and offer the skin.
    KUIActions::HideSkinProgression.Raise();
    game.Seconds(1.5f);
    EXPECT_FALSE(Active(*screen->buttonLoseSkin));
    EXPECT_FALSE(SkinShown());
    EXPECT_FALSE(screen->buttonGet->interactable);
}

TEST(SkinProgressionPercent, RoundsToTheNearestWholePercentWithHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.125, 0.375 and 0.625 are exact in binary, so they give true halves: 12.5 goes down to 12,
    // 37.5 up to 38 and 62.5 down to 62. Values above 1 are not capped, hence "115%".
    for (Case c : {Case{0.5f, "50%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.004f, "0%"},
                   {1.15f, "115%"}, {0.756f, "76%"}})
        EXPECT_EQ(SkinProgressionManager::PercentText(c.value), c.text) << c.value;
}

}  // namespace
