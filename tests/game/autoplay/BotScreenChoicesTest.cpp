// The bot's answers on the screens: every branch of every offer comes up in a run, and it
// never taps what the screen does not show.
#include "game/autoplay/BotScreenChoices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Screen {
    // The transparent comparator lets find() take a string_view without building a string.
    std::set<std::string, std::less<>> shown;
    BotScreenChoices::Visible visible() const {
        // The function keeps a pointer to this screen, so the screen must outlive its use; a
        // temporary passed to Answer lasts long enough.
        return [this](std::string_view name) { return shown.find(name) != shown.end(); };
    }
};

// Answers the screen once and reports the tap.
std::string Answer(BotScreenChoices& bot, const Screen& screen, bool onMainMenu = false) {
    // Only a real tap is reported back. An empty answer and kWait press nothing, so they must not
    // count as one.
    std::string choice = bot.Choose(screen.visible(), onMainMenu);
    if (!choice.empty() && choice != BotScreenChoices::kWait) bot.Tapped(choice);
    return choice;
}

TEST(BotScreenChoices, OffersAreTakenAndRefusedInTurn) {
    BotScreenChoices bot;
    Screen challenge{{"ButtonAcceptChallenge", "ButtonDeclineChallenge"}};
    EXPECT_EQ(Answer(bot, challenge), "ButtonAcceptChallenge");
    EXPECT_EQ(Answer(bot, challenge), "ButtonDeclineChallenge");
    EXPECT_EQ(Answer(bot, challenge), "ButtonAcceptChallenge");

    // The two panels keep separate turns: try starts with a yes, keep with a no. The refused try
    // in between does not use up keep's turn, so its second answer is a yes.
    Screen tryPanel{{"ButtonTryGun", "ButtonNoThanksTry"}};
    Screen keepPanel{{"ButtonKeepGun", "ButtonNoThanksKeep"}};
    EXPECT_EQ(Answer(bot, tryPanel), "ButtonTryGun");
    EXPECT_EQ(Answer(bot, keepPanel), "ButtonNoThanksKeep");
    EXPECT_EQ(Answer(bot, tryPanel), "ButtonNoThanksTry");
    EXPECT_EQ(Answer(bot, tryPanel), "ButtonTryGun");
    EXPECT_EQ(Answer(bot, keepPanel), "ButtonKeepGun");
}

TEST(BotScreenChoices, AWantedSkinIsWaitedForThenTheNextIsPassedOver) {
    BotScreenChoices bot;
    // The continue button is on show too, yet the bot must hold still until the get button
    // appears.
    Screen comingUp{{"ButtonLoseSkin", "ButtonContinue"}};
    EXPECT_EQ(Answer(bot, comingUp), BotScreenChoices::kWait);
    Screen shown{{"ButtonLoseSkin", "ButtonGetSkin"}};
    EXPECT_EQ(Answer(bot, shown), "ButtonGetSkin");
    EXPECT_EQ(Answer(bot, shown), "ButtonLoseSkin");

    // A get button that never comes is not waited for forever.
    BotScreenChoices stuck;
    std::string choice;
    // The loop allows kMaxWaits + 1 answers, so after at most kMaxWaits waits the next one must be
    // the refusal.
    for (int i = 0; i <= BotScreenChoices::kMaxWaits && choice != "ButtonLoseSkin"; ++i) choice = Answer(stuck, comingUp);
    EXPECT_EQ(choice, "ButtonLoseSkin");
}

TEST(BotScreenChoices, TheShopTriesEachCardOnceAVisitThenLeaves) {
    BotScreenChoices bot;
    Screen shop{{"ButtonShopItem0", "ButtonShopItem1", "ButtonShopItem2", "ButtonShopContinue"}};
    // The first visit tries the video card too; the next two do not.
    EXPECT_EQ(Answer(bot, shop), "ButtonShopItem0");
    EXPECT_EQ(Answer(bot, shop), "ButtonShopItem1");
    EXPECT_EQ(Answer(bot, shop), "ButtonShopItem2");
    EXPECT_EQ(Answer(bot, shop), "ButtonShopContinue");
    // A new level starts a new visit, so card 0 is tapped again although it was tried before.
    bot.NewLevel();
    EXPECT_EQ(Answer(bot, shop), "ButtonShopItem0");
    EXPECT_EQ(Answer(bot, shop), "ButtonShopItem2");
    EXPECT_EQ(Answer(bot, shop), "ButtonShopContinue");
}

TEST(BotScreenChoices, ChestsOpenOneByOneAndTheCollectionIsVisitedAfterANewGun) {
    BotScreenChoices bot;
    Screen chests{{"ButtonChest1", "ButtonChest2", "ButtonPrizeContinue"}};
    // Once the chest buttons are gone, only the continue button is left to tap.
    EXPECT_EQ(Answer(bot, chests), "ButtonChest1");
    EXPECT_EQ(Answer(bot, Screen{{"ButtonPrizeContinue"}}), "ButtonPrizeContinue");

    Screen menu{{"ButtonGunStore"}};
    // Without a new gun the store button is left alone. One unlock buys one visit: the item is
    // tapped once, the collection is closed, and the menu gets no tap again.
    EXPECT_EQ(Answer(bot, menu, true), "");
    bot.GunUnlocked();
    EXPECT_EQ(Answer(bot, menu, true), "ButtonGunStore");
    Screen collection{{"ButtonGunItem", "ButtonCloseCollection"}};
    EXPECT_EQ(Answer(bot, collection, true), "ButtonGunItem");
    EXPECT_EQ(Answer(bot, collection, true), "ButtonCloseCollection");
    EXPECT_EQ(Answer(bot, menu, true), "");
}

}  // namespace
