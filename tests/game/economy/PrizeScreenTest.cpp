// The prize chests on the game scene, opened with the pointer: a coin chest pays its drawn
// coins after its spin and turns the other labels pink, the last chest holds the prize shown
// at the top, and once every gun the prize could give is unlocked the prize pays coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/ItemData.h"
#include "game/economy/PrizeManager.h"
#include "game/economy/UIPrize.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameScene.h"

namespace {

// The screen runs in the real scene with its draws fixed, and payments lists the coin amounts in
// the order they are paid. EnterPrizeState has to come before Open, which needs the chests to be
// up.
class PrizeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        screen = engine::FindFirst<UIPrize>(true);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use screen
        // without checking it again.
        ASSERT_TRUE(screen);
        // The coin chests are drawn first (large on a draw up to 40), the gun waits in reserve.
        game.Find("PrizeWiring")->Get<Korvel::PrizeManagement::PrizeManager>()->drawPercent = [] { return 0; };
        paid = KUI::KUIActions::AddCoinsAction.Add([this](int n) { payments.push_back(n); });
    }
    // The action is static and its handler holds this fixture. Left in place, it would write to a
    // dead object when a later test pays coins.
    void TearDown() override { KUI::KUIActions::AddCoinsAction.Remove(paid); }
    void EnterPrizeState() {
        // The screen is opened through the signal asset, as the game does it, and not by a direct
        // call. The frames give its listeners time to act.
        engine::AssetDatabase::Load<GameSignal>("assets/signals/EnteredInGetPrizeState")->Raise();
        game.Frames(2);
    }
    engine::SceneObject* Chest(int i) { return game.Find("ButtonChest" + std::to_string(i)); }
    void Open(int i) {
        // A failure here only leaves this helper; the calling test carries on.
        ASSERT_TRUE(Chest(i)->activeInHierarchy());
        game.Tap(kbtest::ScreenCenterOf(Chest(i)));
        // The wait outlasts the spin, so the reward has been given when Open returns.
        game.Seconds(UIPrize::kSpinSeconds + 0.2f);
    }
    int PrizeCoins() { return engine::AssetDatabase::Load<SharedInt>("assets/economy/prizes/PrizeCoins")->Value(); }
    std::vector<GunData>& Guns() { return SaveManager::Instance()->gameData->GunDataList; }

    kbtest::HeadlessGame game;
    UIPrize* screen = nullptr;
    std::vector<int> payments;
    engine::SlotToken paid;
};

TEST_F(PrizeScreenTest, TheFirstChestPaysItsCoinsAfterTheSpinAndTurnsTheOtherLabelsPink) {
    EnterPrizeState();
    ASSERT_TRUE(screen->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(screen->exitButton->sceneObject()->activeSelf());
    // A copy of the label positions before a chest is opened, to measure the shift against.
    std::vector<engine::Vec2> designed = screen->positionsLocalTXT;
    ASSERT_EQ(designed.size(), 3u);

    game.Tap(kbtest::ScreenCenterOf(Chest(1)));
    // Long enough for the tap to arrive, far too short for the spin to end.
    game.Frames(2);
    EXPECT_TRUE(payments.empty()) << "the coins come when the spin ends";
    game.Seconds(UIPrize::kSpinSeconds + 0.2f);
    int coins = PrizeCoins();
    EXPECT_GE(coins, 50) << "the first chest holds the large coin reward";
    // Compares the whole list, so a second payment would fail as well as a wrong amount.
    EXPECT_EQ(payments, std::vector<int>{coins});
    EXPECT_EQ(screen->textsCoinsRW[1]->text, "+" + std::to_string(coins));
    EXPECT_TRUE(screen->textsCoinsRW[1]->sceneObject()->activeInHierarchy());
    EXPECT_EQ(screen->buttonsIcon[1]->sprite, screen->spriteMoney);
    EXPECT_FALSE(screen->buttons[1]->interactable);
    EXPECT_FALSE(screen->fakeButtonImages[1]->sceneObject()->activeSelf());
    // The two chests still closed: their labels move sideways only, by the same shift from their
    // own designed place.
    for (int other : {0, 2}) {
        EXPECT_EQ(screen->fakeButtonImages[other]->sprite, screen->spriteBTPink) << other;
        engine::Vec2 at = screen->fakeButtonTexts[other]->Get<engine::UIRect>()->anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, designed[other].x + UIPrize::kLabelShift) << other;
        EXPECT_FLOAT_EQ(at.y, designed[other].y) << other;
        EXPECT_EQ(screen->fakeButtonTexts[other]->color, screen->textsColor[1]) << other;
    }
    auto* params = engine::AssetDatabase::Load<SharedStringList>("assets/analytics/ParamsList");
    EXPECT_EQ(params->Get(0) + "/" + params->Get(1) + "/" + params->Get(2), "reward/prize/coins");
    EXPECT_EQ(engine::AssetDatabase::Load<SharedInt>("assets/analytics/CoinsEarned")->Value(), coins);

    // A second tap on an opened chest does nothing.
    game.Tap(kbtest::ScreenCenterOf(Chest(1)));
    // Waits out another full spin, since a wrongly accepted tap would pay only at its end.
    game.Seconds(UIPrize::kSpinSeconds + 0.2f);
    EXPECT_EQ(screen->buttonsClicked.size(), 1u);
    EXPECT_EQ(payments.size(), 1u);
    // One opened chest is enough to bring up the exit, which was hidden on entering.
    EXPECT_TRUE(screen->exitButton->sceneObject()->activeInHierarchy());
}

TEST_F(PrizeScreenTest, TheThirdChestOpenedHoldsTheGunShownAtTheTopAndTheExitLetsTheGameFinish) {
    EnterPrizeState();
    int prize = GunsManager::Instance()->lastPrizeIndex;
    // A negative index would mean that no gun was chosen, and the lookup below needs a real one.
    ASSERT_GE(prize, 0);
    GunObject* gun = GunsManager::Instance()->gunSet->set[size_t(prize)];
    EXPECT_EQ(gun->gunTier, Guns::GunTier::Average);
    ASSERT_TRUE(screen->preview->sprite);
    EXPECT_EQ(screen->preview->sprite->path(), gun->iconOn);

    // Opened out of order on purpose: the gun belongs to the third chest opened, wherever it
    // stands. Here that is chest 1, so the checks below look for the prize at index 1.
    Open(2);
    Open(0);
    // Checked after two chests, so the unlock can only come from the third.
    EXPECT_FALSE(Guns()[size_t(prize)].Unlocked);
    Open(1);
    EXPECT_EQ(payments.size(), 2u) << "two coin chests";
    EXPECT_TRUE(Guns()[size_t(prize)].Unlocked);
    EXPECT_TRUE(screen->selections[1]->activeSelf());
    EXPECT_FALSE(screen->selections[0]->activeSelf());
    EXPECT_EQ(screen->buttonsIcon[1]->sprite, screen->preview->sprite);
    EXPECT_EQ(screen->buttonsIcon[0]->sprite, screen->spriteMoney);

    // Cleared first, so that finding it true afterwards shows that the exit button set it.
    GameManager::Instance()->canFinalize = false;
    game.Tap(kbtest::ScreenCenterOf(screen->exitButton->sceneObject()));
    game.Frames(2);
    EXPECT_TRUE(GameManager::Instance()->canFinalize);
    EXPECT_FALSE(screen->sceneObject()->activeSelf());

    // The next prize starts from closed chests.
    EnterPrizeState();
    // The first round changed each chest's icon and button, so this shows that entering again
    // resets them and doesn't just open the screen.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(screen->buttons[size_t(i)]->interactable);
        EXPECT_EQ(screen->buttonsIcon[size_t(i)]->sprite, screen->spriteChest);
        EXPECT_EQ(screen->fakeButtonImages[size_t(i)]->sprite, screen->spriteBTGreen);
        EXPECT_FALSE(screen->selections[size_t(i)]->activeSelf());
    }
    EXPECT_FALSE(screen->exitButton->sceneObject()->activeSelf());
}

TEST_F(PrizeScreenTest, WithEveryAverageGunUnlockedThePrizePaysAnAverageGunsWorthInCoins) {
    GunSet* set = GunsManager::Instance()->gunSet;
    // Becomes the highest price among the average guns: with prices of 300 and 500 it would be
    // 500.
    int worth = 0;
    for (size_t i = 0; i < set->set.size(); ++i)
        if (set->set[i]->gunTier == Guns::GunTier::Average) {
            // The saved list and the gun set share their indexes. The guns must be unlocked before
            // the prize state is entered, because the preview already shows the prize by then.
            Guns()[i].Unlocked = true;
            worth = std::max(worth, set->set[i]->Price);
        }
    // Guards against a set without a priced average gun, where the checks below would look for
    // "+0".
    ASSERT_GT(worth, 0);
    // Taken after the unlocking above, so the last loop notices a change made by the prize itself.
    std::vector<GunData> before = Guns();
    EnterPrizeState();
    EXPECT_EQ(screen->preview->sprite, screen->spriteMoney);
    EXPECT_NE(screen->previewCaption->text.find("+" + std::to_string(worth)), std::string::npos)
        << screen->previewCaption->text;

    Open(0);
    Open(1);
    Open(2);
    ASSERT_EQ(payments.size(), 3u);
    // The first two payments are the coin chests, so the third is the prize.
    EXPECT_EQ(payments[2], worth);
    EXPECT_EQ(screen->textsCoinsRW[2]->text, "+" + std::to_string(worth));
    EXPECT_TRUE(screen->selections[2]->activeSelf());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Guns()[i].Unlocked, before[i].Unlocked) << i;
}

}  // namespace
