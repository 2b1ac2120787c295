// The level complete and level lost screens on the game scene: what each show picks, the
// 0.5 s before the buttons and the coin reward, the reports, the button order, hiding
// through the animator, and the dimming panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/flow/GameManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "game/ui_kit/PauseManager.h"
#include "tests/support/GameScene.h"

namespace {

using namespace KUI;
using kbtest::HeadlessGame;

// Raises of the slots a screen's buttons use, in order, while it lives.
class ButtonSlots {
public:
    // The slots are shared statics, so what is heard depends on when this object is made: tests
    // create it after the screen is up when earlier raises must stay out of the record.
    ButtonSlots() {
        Watch(Korvel::FadeScreen::FadeScreenManager::OnFade, "fade");
        Watch(KUIActions::WinContinueButtonPressedAction, "win continue");
        Watch(KUIActions::HideLevelCompleteAction, "hide complete");
        Watch(KUIActions::MultiplyButtonAction, "multiply");
        Watch(KUIActions::LoseContinueButtonPressedAction, "lose continue");
        Watch(KUIActions::HideLevelLostAction, "hide lost");
        Watch(KUIActions::SkipLevelAction, "skip");
        // This slot carries an amount, so it does not fit Watch, which takes slots without
        // arguments, and its token is kept apart from the others.
        coins = KUIActions::AddCoinsAction.Add([this](int n) { granted.push_back(n); });
    }
    // The handlers capture this object and the slots outlive it, so each one has to come off
    // before the two vectors are gone.
    ~ButtonSlots() {
        for (auto& [slot, token] : tokens) slot->Remove(token);
        KUIActions::AddCoinsAction.Remove(coins);
    }
    std::vector<std::string> heard;
    std::vector<int> granted;

private:
    // Keeps the slot's address beside the token, because a token can only be handed back to the
    // slot that gave it. The handler stores the name as a bare pointer, which suits the string
    // literals passed above.
    void Watch(engine::Slot<>& slot, const char* name) {
        tokens.emplace_back(&slot, slot.Add([this, name] { heard.push_back(name); }));
    }
    std::vector<std::pair<engine::Slot<>*, engine::SlotToken>> tokens;
    engine::SlotToken coins = 0;
};

// Runs both end screens in the real game scene started at 2, with the game manager switched off.
// The two screen pointers are borrowed from that scene, so they are good only while the game
// member lives.
class EndScreensTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests use both
    // screens without checking for null.
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        // The screens alone: the game's answers to their buttons are tested with the game flow.
        GameManager::Instance()->SetEnabled(false);
        complete = engine::FindFirst<LevelCompleteManager>();
        lost = engine::FindFirst<LevelLostManager>();
        ASSERT_TRUE(complete && lost);
    }
    // Asks for activity through the whole hierarchy, so an object under an inactive parent counts
    // as inactive. A null reference counts as inactive too.
    bool Active(const engine::Ref<engine::SceneObject>& o) const { return o && o->activeInHierarchy(); }
    bool Active(engine::Component* c) const { return c && c->sceneObject()->activeInHierarchy(); }
    // Goes through a tap at the button's place on the screen instead of raising its slot, so a
    // button that is covered or not yet shown does not answer.
    void Click(engine::Component* button) { game.Tap(kbtest::ScreenCenterOf(button->sceneObject())); }

    HeadlessGame game;
    LevelCompleteManager* complete = nullptr;
    LevelLostManager* lost = nullptr;
};

TEST_F(EndScreensTest, TheStarsPayloadPicksTheLitStarsTheTitleAndTheEmoticon) {
    struct Case {
        int payload;
        int lit;
        int title;
    };
    // Payloads 0 and 1 both light one star, and 7, outside the range, falls back to the same
    // result. The title and emoticon index is one less than the number of lit stars: payload 3
    // lights three and picks index 2.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 3, 2}, Case{7, 1, 0}}) {
        complete->Show(c.payload);
        game.Seconds(0.6f);
        // For payload 2, stars 0 and 1 must be active and star 2 must not, so a star left over
        // from an earlier show is caught as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Active(complete->stars[size_t(i)]), i < c.lit) << "payload " << c.payload << ", star " << i;
        EXPECT_TRUE(Active(complete->starsContainer));
        EXPECT_EQ(complete->textTitle->text, complete->titleTexts[size_t(c.title)]) << "payload " << c.payload;
        EXPECT_EQ(complete->emoticonImage->sprite, complete->emoticons[size_t(c.title)]) << "payload " << c.payload;
        // The half second lets the hide animation end before the next payload is shown on the same
        // screen.
        complete->Hide();
        game.Seconds(0.5f);
    }
    // Comes after the loop because the settings stay on the screen, and the loop needs the star
    // row.
    complete->SetSettings(LevelComplete::COINS::YES, LevelComplete::COLOR::BLUE, LevelComplete::STARS::NO);
    complete->Show(2);
    game.Seconds(0.6f);
    EXPECT_FALSE(Active(complete->starsContainer)) << "no stars: the row stays hidden";
    bool firstThree = false;
    // Without stars the payload no longer fixes the title, so any of the first three is accepted.
    for (int i = 0; i < 3; ++i) firstThree = firstThree || complete->textTitle->text == complete->titleTexts[size_t(i)];
    EXPECT_TRUE(firstThree);
}

TEST_F(EndScreensTest, TheButtonsAndTheRewardComeHalfASecondAfterShowingAndTheCoinsAreReported) {
    ButtonSlots slots;
    kbtest::SignalLog reports;
    // Attached before the show so that the report is counted whenever it comes; the count of 1
    // below also rules out a second one.
    reports.Watch(complete->OnSourceLevelComplete, "source");
    complete->Show(0);
    EXPECT_FALSE(complete->Hidden);
    EXPECT_FALSE(Active(complete->ButtonContinue.Get()));
    EXPECT_FALSE(Active(complete->reward));
    // Stops at 0.45 s, just short of the 0.5 s delay; the next 0.1 s step takes it to 0.55 s, so
    // the two checks enclose the moment the buttons and coins arrive.
    game.Seconds(LevelCompleteManager::kButtonDelaySeconds - 0.05f);
    EXPECT_FALSE(Active(complete->ButtonContinue.Get()));
    EXPECT_TRUE(slots.granted.empty());
    game.Seconds(0.1f);
    EXPECT_TRUE(Active(complete->ButtonContinue.Get()));
    EXPECT_TRUE(Active(complete->reward));
    // Comparing the whole list shows that the coins were granted once, not only that the amount is
    // right.
    EXPECT_EQ(slots.granted, (std::vector<int>{50})) << "the normal reward of the tuning asset";
    EXPECT_EQ(complete->textCoinsToEarn->text, "+50");
    EXPECT_EQ(complete->paramsList->Value, (std::vector<std::string>{"reward", "levelComplete", "coins"}));
    EXPECT_EQ(complete->coinsEarned->Value(), 50);
    EXPECT_EQ(reports.Count("source"), 1);

    complete->Hide();
    game.Seconds(0.5f);
    // Set before the show and held through the delay, since the reward is granted only when the
    // delay ends. It goes back to false before the next show.
    complete->challengeMode->SetValue(true);
    complete->Show(0);
    game.Seconds(0.6f);
    complete->challengeMode->SetValue(false);
    // The list still holds the first show's 50, so it now reads 50, 500 and only the last entry
    // belongs to the challenge.
    EXPECT_EQ(slots.granted.back(), 500) << "a challenge pays the challenge reward";
    EXPECT_EQ(complete->coinsEarned->Value(), 50) << "while analytics hears the normal one";

    complete->Hide();
    game.Seconds(0.5f);
    complete->SetSettings(LevelComplete::COINS::NO, LevelComplete::COLOR::BLUE, LevelComplete::STARS::YES);
    // Empties the record of the two earlier grants, so that any entry found below must come from
    // the show without coins.
    slots.granted.clear();
    complete->Show(0);
    game.Seconds(0.6f);
    EXPECT_TRUE(slots.granted.empty()) << "no coins, nothing granted";
    EXPECT_FALSE(Active(complete->reward));
    // The continue button does not depend on the reward: it arrives after the same delay with
    // coins switched off.
    EXPECT_TRUE(Active(complete->ButtonContinue.Get()));
}

TEST_F(EndScreensTest, TheLevelCompleteButtonsRaiseTheirSlotsInOrder) {
    complete->Show(0);
    // Beyond the 0.5 s delay, so both buttons are active and can take a tap.
    game.Seconds(0.8f);
    ButtonSlots slots;
    Click(complete->ButtonMultiply.Get());
    EXPECT_EQ(slots.heard, (std::vector<std::string>{"multiply"}));
    EXPECT_TRUE(complete->ButtonMultiply->interactable) << "until the multiplied coins are granted";
    // Raised by the test itself, as the click alone neither disables the button nor fades the
    // reward; this signal does both.
    KUIActions::HideMultiplyPanel.Raise();
    EXPECT_FALSE(complete->ButtonMultiply->interactable);
    game.Seconds(1.1f);
    EXPECT_FLOAT_EQ(complete->reward->Get<engine::UIGroup>()->alpha, 0);

    slots.heard.clear();
    Click(complete->ButtonContinue.Get());
    // The fade has to be raised first and the hide last, so whoever listens to the continue slot
    // is called before the screen is told to hide.
    EXPECT_EQ(slots.heard, (std::vector<std::string>{"fade", "win continue", "hide complete"}));
    EXPECT_TRUE(complete->Hidden);
}

TEST_F(EndScreensTest, HidingPlaysTheAnimatorOutAndClearsTheDimmingPanel) {
    // The animator sits on the popup, a different object from the container. Hiding switches off
    // the popup only, and the container stays active throughout.
    engine::SceneObject* popup = complete->animator->sceneObject();
    EXPECT_FALSE(popup->activeSelf()) << "hidden at start";
    complete->Show(0);
    // Long enough for both the popup's fade and the dimming panel to reach their end values.
    game.Seconds(1.1f);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_FLOAT_EQ(complete->panelBackGround->color.a, LevelCompleteManager::kDimAlpha);
    EXPECT_FLOAT_EQ(popup->Get<engine::UIGroup>()->alpha, 1) << "the show animation faded the popup in";
    complete->Hide();
    // No time has passed since the hide call, so the popup is still active; it goes inactive
    // later, when the hide animation has played.
    EXPECT_TRUE(popup->activeInHierarchy()) << "the hide is the animator's";
    game.Seconds(0.4f);
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_TRUE(Active(complete->container)) << "the container stays";
    // Together with the 0.4 s above this gives the dimming panel 1.1 s to clear, the same time it
    // was given to darken.
    game.Seconds(0.7f);
    EXPECT_FLOAT_EQ(complete->panelBackGround->color.a, 0);
    complete->Show(0);
    // Two frames are enough to tell whether the animator starts over from its show state or
    // switches the popup off again from the hide state it was left in.
    game.Frames(2);
    EXPECT_TRUE(popup->activeInHierarchy()) << "shown again from its show state";
}

TEST_F(EndScreensTest, TheLevelLostButtonsAppearLateAndOnlyContinueHidesTheScreen) {
    engine::UIImage* continueImage = lost->ButtonContinue->Get<engine::UIImage>();
    lost->Show();
    EXPECT_FALSE(lost->Hidden);
    EXPECT_FALSE(Active(lost->ButtonContinue.Get()));
    EXPECT_FALSE(Active(lost->ButtonSkip.Get()));
    // The image is switched off separately from the button object, so activating the button after
    // the delay does not by itself make it visible.
    EXPECT_FALSE(continueImage->enabled());
    game.Seconds(LevelLostManager::kButtonDelaySeconds + 0.02f);
    EXPECT_TRUE(Active(lost->ButtonContinue.Get()));
    EXPECT_TRUE(Active(lost->ButtonSkip.Get()));
    // The show animation turns the image and the button's first child back on, which may be later
    // than the button's own activation.
    game.Seconds(0.4f);
    EXPECT_TRUE(continueImage->enabled()) << "the show animation brings the images and labels back";
    EXPECT_TRUE(lost->ButtonContinue->sceneObject()->children().front()->activeSelf());

    ButtonSlots slots;
    // Skip goes first because it leaves the screen up; continue hides it, after which skip could
    // not be tapped.
    Click(lost->ButtonSkip.Get());
    EXPECT_EQ(slots.heard, (std::vector<std::string>{"fade", "skip"}));
    EXPECT_FALSE(lost->Hidden) << "skip leaves the screen up";
    slots.heard.clear();
    Click(lost->ButtonContinue.Get());
    EXPECT_EQ(slots.heard, (std::vector<std::string>{"fade", "lose continue", "hide lost"}));
    EXPECT_TRUE(lost->Hidden);
}

}  // namespace

TEST_F(EndScreensTest, ThePauseButtonCannotBeReachedBehindAnEndScreen) {
    // Found once and used for each tap, so the taps behind the screens and the final one aim at
    // the same button.
    engine::SceneObject* pause = game.Find("ButtonPause");
    ASSERT_NE(pause, nullptr);
    for (bool won : {true, false}) {
        if (won)
            complete->Show(0);
        else
            lost->Show();
        // Gives the dimming panel time to reach its full strength before the tap.
        game.Seconds(1.1f);
        game.Tap(kbtest::ScreenCenterOf(pause));
        game.Frames(2);
        EXPECT_FALSE(PauseManager::opened) << (won ? "level complete" : "level lost") << ": the dim takes the tap";
        if (won)
            complete->Hide();
        else
            lost->Hide();
        // Lets the dim clear completely, so that the second round and the last tap do not meet a
        // panel left from this one.
        game.Seconds(1.2f);
    }
    // The counterpart to the checks in the loop: the same tap opens the pause screen here, so it
    // was the end screens that stopped it before.
    game.Tap(kbtest::ScreenCenterOf(pause));
    game.Frames(2);
    EXPECT_TRUE(PauseManager::opened) << "with the screens gone the button works again";
    // The open flag is static and outlives this test's game, so the pause screen is closed again
    // before the test ends.
    KUITemplateManager::Instance()->HidePause();
    game.Seconds(0.5f);
}
