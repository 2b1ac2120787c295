// The gun store button, the owned-guns collection and the after-level gun shop on the game
// scene, driven by taps on their buttons as a player makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/ui/UIGunItem.h"
#include "game/economy/ui/UIGunShop.h"
#include "game/economy/ui/UIGunsCollection.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/GunBase.h"
#include "game/player/input/InputManager.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameScene.h"

namespace {

using Status = GameManager::Status;
using KUI::KUIActions;

constexpr int kMenuLevel = 2;  // past the tutorials, no shop after it
constexpr int kShopLevel = 4;  // (4 + 1) is a multiple of ShowShopEveryNLevels
// Catalogue indices the first shop proposes with only the pistol owned.
constexpr int kRevolver = 1, kPumpShotgun = 3;
// Checked against the proposed gun's own price in the buying test, so a changed catalogue fails
// there with a plain message.
constexpr int kRevolverPrice = 150;

GameManager* Game() { return GameManager::Instance(); }
// Looked up on each call and not kept, because a test may start several games and each has its own
// record.
GameData& Record() { return *SaveManager::Instance()->gameData; }

// The saved record the game starts from.
void StoreRecord(int level, int coins, const std::vector<int>& unlocked, int currentGun) {
    GameData record;
    record.Initialize();
    record.LastUnlockedLevel = level;
    record.Coins = coins;
    record.CurrentGun = currentGun;
    record.UnlockedGunsIndexesOrderedList.assign(unlocked.begin(), unlocked.end());
    // Makes one entry for each index from 0 to 8, so any of the nine guns can be marked. A gun's
    // ownership is stored twice, in the ordered list and in its entry's flag, and both are filled
    // from the same indices.
    for (int i = 0; i <= 8; ++i) record.GunDataList.push_back(GunData{});
    for (int i : unlocked) record.GunDataList[size_t(i)].Unlocked = true;
    // The whole record is stored as one JSON string under this key; CurrentGunOnDisk() reads the
    // same key back. It has to be in place before the scene loads.
    engine::Prefs::SetString("0.9", record.ToJson().dump());
}

// Keeps the game behind a pointer so that one test can call Start() several times, each time with
// a new game and record. The coin actions are static and outlast a game, so the fixture holds the
// tokens of the handlers it adds and takes them off itself.
class GunShopScreensTest : public ::testing::Test {
protected:
    // A fresh game from this record, on its start screen with the player on the ground.
    void Start(int level, int coins, const std::vector<int>& unlocked, int currentGun = 0) {
        // The order matters. The old handlers go first, as they would otherwise stay on the shared
        // actions and count twice. The old game is then destroyed before the new one is built;
        // assigning the new one directly would have both alive for a moment.
        RemoveTokens();
        game.reset();
        game = std::make_unique<kbtest::HeadlessGame>();
        StoreRecord(level, coins, unlocked, currentGun);
        bool setUp = false;
        using Korvel::LevelManagement::LevelLoadManager;
        // The handler writes to a local variable, so it is removed as soon as the wait ends, ahead
        // of the assertions that may leave this method.
        engine::SlotToken levelToken = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
        ASSERT_TRUE(game->LoadScene("Game"));
        // Waits for three things: the level's own event, the start screen, and the player standing
        // on a platform. The status alone could hold while the player is still falling.
        bool ready = game->FramesUntil([&] {
            return setUp && Game()->status == Status::MainMenu && PlayerController::Instance->_onPlatform;
        });
        LevelLoadManager::OnLevelLoaded.Remove(levelToken);
        ASSERT_TRUE(ready) << "the level was not set up";
        ASSERT_TRUE(game->dataErrors().empty()) << game->dataErrors().front();
        Game()->adsON = false;  // rewarded videos pay out at once; the ad break has its own tests
        // A build without the coin wallet gets a stand-in that keeps the record as the wallet does.
        if (KUIActions::RemoveCoinsAction.IsEmpty()) {
            removeTokens.push_back(KUIActions::RemoveCoinsAction.Add([](int n) { Record().Coins -= n; }));
            addTokens.push_back(KUIActions::AddCoinsAction.Add([](int n) { Record().Coins += n; }));
        }
        // Only notes the amounts, in order, and leaves the record alone; the tests read them to
        // tell a payment from a free unlock.
        removeTokens.push_back(KUIActions::RemoveCoinsAction.Add([this](int n) { removed.push_back(n); }));
        removed.clear();
    }
    void TearDown() override { RemoveTokens(); }
    // Empties the token lists as well, so calling it again, from Start() and then TearDown(), does
    // nothing. On the first Start() both lists are empty.
    void RemoveTokens() {
        for (engine::SlotToken t : removeTokens) KUIActions::RemoveCoinsAction.Remove(t);
        for (engine::SlotToken t : addTokens) KUIActions::AddCoinsAction.Remove(t);
        removeTokens.clear();
        addTokens.clear();
    }
    engine::SceneObject* Find(const std::string& name) { return game->Find(name); }
    // A missing object counts as not visible, and so does one that is active itself under an
    // inactive parent.
    bool Visible(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    // Insists that the target is active first, so a tap on a hidden button fails with its name, or
    // "missing", and not later as an effect that did not happen.
    void TapObject(engine::SceneObject* o) {
        ASSERT_TRUE(o && o->activeInHierarchy()) << (o ? o->name() : std::string("missing"));
        game->Tap(kbtest::ScreenCenterOf(o));
        game->Frames(2);
    }
    void TapButton(const std::string& name) { TapObject(Find(name)); }
    // Uses the found object at once, so the scene must be loaded. The pointer belongs to the
    // current game and must be fetched again after another Start().
    UIGunsCollection* Collection() { return Find("GunsCollection")->Get<UIGunsCollection>(); }
    UIGunShop* Shop() { return Find("GunShop")->Get<UIGunShop>(); }
    // Gives an empty string when the player holds no gun, so a comparison with a gun's name fails
    // instead of crashing.
    std::string HeldGun() {
        Guns::GunBase* gun = PlayerController::Instance->gunController.Get();
        return gun ? gun->sceneObject()->name() : "";
    }
    // Reads the prefs file and not the record in memory, so it proves that the choice was written.
    // The entry may be a plain string or an object with a "value"; either way the text found is
    // JSON again and is parsed a second time.
    int CurrentGunOnDisk() {
        engine::Json prefs = engine::Json::parse(game->PrefsFileText(), nullptr, false);
        const engine::Json& entry = prefs["0.9"];
        std::string text = entry.is_string() ? entry.get<std::string>() : entry["value"].get<std::string>();
        return engine::Json::parse(text)["CurrentGun"].get<int>();
    }
    // Wins the level and runs until the shop step has begun.
    void WinIntoTheShop() {
        ASSERT_TRUE(kbtest::TapToPlay(*game));
        // The target is the number of enemies the level asks for, so this loop meets it exactly.
        for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
        ASSERT_TRUE(game->FramesUntil([] { return Game()->status == Status::GunShop; }, 900));
        // Lets the step act on its first frames: by now the shop is open or, with nothing to
        // propose, the step is already over.
        game->Frames(2);
    }
    // Slots count from 0 and follow the tiers: cheap, average, premium.
    engine::SceneObject* Card(int slot) { return Find("ButtonShopItem" + std::to_string(slot)); }
    // Looks at any depth under the card, as the cards share part names such as "Price" and a
    // search of the whole scene could find another card's part.
    bool CardShows(int slot, const char* part) {
        engine::SceneObject* o = Card(slot)->FindDeep(part);
        return o && o->activeInHierarchy();
    }
    bool Unlocked(int index) { return Record().GunDataList[size_t(index)].Unlocked; }

    std::unique_ptr<kbtest::HeadlessGame> game;
    std::vector<engine::SlotToken> removeTokens, addTokens;
    // Amounts taken through RemoveCoinsAction since the last Start(); empty means that nothing was
    // paid.
    std::vector<int> removed;
};

TEST_F(GunShopScreensTest, TheStoreButtonOpensTheCollectionOverAStartTapAndClosingReturnsToTheMenu) {
    Start(kMenuLevel, 0, {0, 1});
    ASSERT_TRUE(Visible("ButtonGunStore")) << "shown with the start screen";
    TapButton("ButtonGunStore");
    EXPECT_TRUE(Collection()->IsOpen());
    game->Seconds(0.5f);
    EXPECT_FALSE(Visible("ButtonGunStore")) << "the tap hides the button";

    // Aimed at the spot where a tap would begin play, so the status below shows whether the touch
    // got through the collection.
    game->Tap(kbtest::ScreenCenterOf(Find("Hand")));  // the start hand lies under the collection
    game->Seconds(0.5f);
    EXPECT_EQ(Game()->status, Status::MainMenu) << "a touch on the open collection does not start the level";
    EXPECT_TRUE(InputManager::Instance()->inhibited);

    TapButton("ButtonCloseCollection");
    EXPECT_FALSE(Collection()->IsOpen());
    EXPECT_FALSE(InputManager::Instance()->inhibited);
    game->Seconds(0.5f);
    EXPECT_TRUE(Visible("ButtonGunStore")) << "back on the start screen";
    // The counterpart of the blocked tap above: with the collection closed, a start tap works
    // again.
    EXPECT_TRUE(kbtest::TapToPlay(*game));
    game->Seconds(0.5f);
    EXPECT_FALSE(Visible("ButtonGunStore")) << "hidden once play starts";
}

TEST_F(GunShopScreensTest, TheCollectionPagesOwnedGunsInUnlockOrderFromTheEquippedGunsPage) {
    // A page holds six guns, and the first page comes from the equipped gun's place in the unlock
    // order, not from its index. In the first case gun 4 is seventh, place 6, so 6 / 6 gives page
    // 1. In the second, gun 7 is sixth, place 5, so 5 / 6 gives page 0.
    struct Case {
        std::vector<int> unlocked;
        int current;
        int firstPage;
        bool twoPages;
    };
    for (const Case& c : {Case{{0, 3, 1, 5, 2, 7, 4}, 4, 1, true}, Case{{0, 3, 1, 5, 2, 7}, 7, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.unlocked.size()) + " guns");
        Start(kMenuLevel, 0, c.unlocked, c.current);
        TapButton("ButtonGunStore");
        UIGunsCollection* collection = Collection();
        EXPECT_EQ(collection->page, c.firstPage);
        // Pages lie side by side, 1080 units apart, and the container moves left to show a later
        // one: page 1 sits at -1080, page 0 at 0.
        EXPECT_FLOAT_EQ(collection->pagesContainer->Get<engine::UIRect>()->anchoredPosition.x, -1080.0f * c.firstPage);
        std::vector<int> shown;
        // Goes through the pages in order and skips inactive items, so what is gathered is the
        // list as the player would page through it.
        for (const auto& page : collection->pagesContainerList)
            for (const auto& child : page->children())
                if (child->activeSelf()) shown.push_back(child->Get<UIGunItem>()->itemIndex);
        EXPECT_EQ(shown, c.unlocked) << "in the order they were unlocked";
        for (const auto& dot : collection->dots)
            EXPECT_EQ(dot->color.a, c.twoPages ? 1.0f : 0.0f) << "a single page shows no dots";
        EXPECT_EQ(collection->dots[size_t(c.firstPage)]->sprite, collection->DotSpriteON);
        // Both cases open on their last page: page 1 of two, or the single page 0.
        EXPECT_FALSE(Visible("ButtonNextPage"));
        EXPECT_EQ(Visible("ButtonPrevPage"), c.twoPages);
        if (!c.twoPages) continue;

        TapButton("ButtonPrevPage");
        // The page number changes with the tap, while the container is still on its way; the
        // button stays locked until the move ends.
        EXPECT_EQ(collection->page, 0);
        EXPECT_FALSE(Find("ButtonNextPage")->Get<engine::Button>()->interactable) << "not while the pages move";
        game->Seconds(UIGunsCollection::kPageMoveSeconds + 0.05f);
        EXPECT_FLOAT_EQ(collection->pagesContainer->Get<engine::UIRect>()->anchoredPosition.x, 0.0f);
        EXPECT_TRUE(Find("ButtonNextPage")->Get<engine::Button>()->interactable);
        EXPECT_FALSE(Visible("ButtonPrevPage"));
        EXPECT_EQ(collection->dots[0]->sprite, collection->DotSpriteON);
        // Reopening starts again from the equipped gun's page, on the same items.
        engine::SceneObject* firstItem = collection->pagesContainerList[0]->children()[0].get();
        TapButton("ButtonCloseCollection");
        game->Seconds(0.5f);
        TapButton("ButtonGunStore");
        EXPECT_EQ(collection->page, 1);
        EXPECT_EQ(collection->pagesContainerList[0]->children()[0].get(), firstItem) << "items are reused";
        EXPECT_EQ(collection->pagesContainerList[0]->children().size(), 6u);
    }
}

TEST_F(GunShopScreensTest, TappingAGunInTheCollectionEquipsItAndTheChoiceIsSaved) {
    Start(kMenuLevel, 0, {0, 3, 1});
    TapButton("ButtonGunStore");
    UIGunsCollection* collection = Collection();
    engine::SceneObject* page = collection->pagesContainerList[0].Get();
    // The second child is the second gun unlocked, which is gun 3 in the list 0, 3, 1. The next
    // line confirms it before the tap.
    UIGunItem* shotgun = page->children()[1]->Get<UIGunItem>();
    ASSERT_EQ(shotgun->itemIndex, kPumpShotgun);
    EXPECT_FALSE(shotgun->IsCurrent());
    TapObject(shotgun->sceneObject());
    // Equipping is spread over frames, so the hand is looked at only after a few more have run.
    game->Frames(3);
    EXPECT_EQ(Record().CurrentGun, kPumpShotgun);
    EXPECT_EQ(HeldGun(), "PumpShotgun");
    EXPECT_TRUE(shotgun->textBullets->sceneObject()->activeInHierarchy()) << "the equipped gun shows its bullets";
    EXPECT_FALSE(page->children()[0]->Get<UIGunItem>()->textBullets->sceneObject()->activeInHierarchy());
    // One more frame is run before the file is read, so the save has had its turn to be written.
    game->Frames(1);
    EXPECT_EQ(CurrentGunOnDisk(), kPumpShotgun) << "the choice survives a restart";
    TapButton("ButtonCloseCollection");
    EXPECT_EQ(Find("ButtonGunStore")->FindDeep("Icon")->Get<engine::UIImage>()->sprite->path(),
              "sprites/guns/PumpShotgun_on.svg")
        << "the store button pictures the equipped gun";
}

TEST_F(GunShopScreensTest, TheShopOpensOnAProposalShowsEachTierAndContinueEndsTheStep) {
    Start(kShopLevel, 1000, {0, 1, 2});  // every cheap gun owned: the cheap slot is sold out
    WinIntoTheShop();
    ASSERT_TRUE(Shop()->IsOpen());
    EXPECT_EQ(Game()->status, Status::GunShop) << "the shop waits for the player";
    EXPECT_FALSE(Game()->gunShopProposalFailed);

    EXPECT_TRUE(CardShows(0, "SoldOut"));
    EXPECT_FALSE(Card(0)->Get<engine::Button>()->interactable) << "an empty slot cannot be tapped";
    EXPECT_FALSE(CardShows(0, "Badge"));
    EXPECT_TRUE(CardShows(1, "Free")) << "the average gun is for a video";
    EXPECT_TRUE(CardShows(2, "Pay"));
    // Costs more than the 1000 coins owned, yet the card still offers payment; the price is tested
    // on the tap, not when the card is drawn.
    EXPECT_EQ(Card(2)->FindDeep("Price")->Get<engine::Text>()->text, "1500$");
    EXPECT_EQ(Card(2)->FindDeep("Count")->Get<engine::Text>()->text, "x4");
    EXPECT_TRUE(Visible("ButtonShopCoinsVideo"));
    EXPECT_EQ(Find("ButtonShopCoinsVideo")->FindDeep("Label")->Get<engine::Text>()->text, "+250");
    EXPECT_EQ(Shop()->textBalance->text, "1000");

    // Two seconds without input show that the step does not run out by itself.
    game->Seconds(2);
    EXPECT_EQ(Game()->status, Status::GunShop);
    TapButton("ButtonShopContinue");
    EXPECT_FALSE(Shop()->IsOpen());
    ASSERT_TRUE(game->FramesUntil([] { return Game()->status == Status::Celebrating; }, 10));
    EXPECT_EQ(Record().LastUnlockedLevel, kShopLevel + 1);
}

TEST_F(GunShopScreensTest, ALevelWithoutAProposalEndsTheShopStepWithoutTheScreen) {
    Start(kMenuLevel, 1000, {0});
    // Returns once the shop step has begun, even though no screen comes; the frames it runs after
    // that are what let the step end.
    WinIntoTheShop();
    EXPECT_FALSE(Shop()->IsOpen());
    EXPECT_NE(Game()->status, Status::GunShop) << "no proposal: the step ends at once";
    EXPECT_TRUE(game->FramesUntil([] { return Game()->status == Status::Celebrating; }, 10));
}

TEST_F(GunShopScreensTest, BuyingNeedsThePriceAndExactlyThePriceLeavesNothing) {
    // The two sides of the limit: 149 coins must be refused, and 150 must be accepted and leave 0.
    for (int coins : {kRevolverPrice - 1, kRevolverPrice}) {
        SCOPED_TRACE(coins);
        Start(kShopLevel, coins, {0});
        // Made after Start(), because the watched signals belong to this pass's game, and gone
        // again at the end of the pass, before the next Start() destroys that game.
        kbtest::SignalLog signals;
        signals.Watch(Shop()->OnNoEnoughCoins, "OnNoEnoughCoins");
        signals.Watch(Shop()->NewGunIndexShopEvent, "NewGunIndexShopEvent");
        signals.Watch(Shop()->OnSinkGun, "OnSinkGun");
        WinIntoTheShop();
        ASSERT_EQ(Shop()->arrayGuns->array[0]->Price, kRevolverPrice);
        TapObject(Card(0));
        game->Frames(3);
        if (coins < kRevolverPrice) {
            EXPECT_EQ(signals.raised(), std::vector<std::string>{"OnNoEnoughCoins"});
            // No payment was even asked for, which a look at the balance alone would not show.
            EXPECT_TRUE(removed.empty());
            EXPECT_EQ(Record().Coins, coins);
            EXPECT_FALSE(Unlocked(kRevolver));
            EXPECT_EQ(Record().CurrentGun, 0);
            EXPECT_TRUE(Visible("NotEnoughCoins"));
            continue;
        }
        // The whole list is compared, so the order counts: the purchase is reported before the new
        // gun is announced. It is the reverse of the order in which the two were watched above.
        EXPECT_EQ(signals.raised(), (std::vector<std::string>{"OnSinkGun", "NewGunIndexShopEvent"}));
        EXPECT_EQ(removed, std::vector<int>{kRevolverPrice});
        EXPECT_EQ(Record().Coins, 0);
        const SharedStringList* params = Shop()->paramsList;
        EXPECT_EQ(params->Get(0) + "/" + params->Get(1) + "/" + params->Get(2), "gun/Revolver/coins");
        EXPECT_TRUE(Unlocked(kRevolver));
        EXPECT_EQ(Record().CurrentGun, kRevolver);
        EXPECT_EQ(HeldGun(), "Revolver");
        EXPECT_TRUE(CardShows(0, "Current")) << "the card now marks the equipped gun";
        EXPECT_FALSE(CardShows(0, "Badge"));
        EXPECT_EQ(Shop()->textBalance->text, "0");

        TapButton("ButtonShopContinue");
        ASSERT_TRUE(game->FramesUntil([] { return Game()->status == Status::Celebrating; }, 10));
        // Moves on to the next level, where the gun has to be equipped again from the record.
        Game()->StartGame();
        ASSERT_TRUE(game->FramesUntil([] { return Game()->status == Status::MainMenu; }, 600));
        game->Frames(4);
        EXPECT_EQ(HeldGun(), "Revolver") << "the bought gun is in the hand at the next level";
    }
}

TEST_F(GunShopScreensTest, TheVideoGunUnlocksAndAnOwnedCardSelectsButTheEquippedOneDoesNothing) {
    // The coins are exactly the revolver's price, so the later purchase succeeds only if the video
    // gun cost nothing.
    Start(kShopLevel, kRevolverPrice, {0});
    kbtest::SignalLog signals;
    signals.Watch(Shop()->NewGunIndexShopEvent, "NewGunIndexShopEvent");
    WinIntoTheShop();
    ASSERT_EQ(Shop()->arrayGuns->array[1], Shop()->gunSet->set[kPumpShotgun]);
    TapObject(Card(1));  // ads are off here: the video pays out at once
    game->Frames(3);
    EXPECT_TRUE(Unlocked(kPumpShotgun));
    EXPECT_EQ(Record().CurrentGun, kPumpShotgun);
    EXPECT_TRUE(removed.empty()) << "a video costs no coins";
    EXPECT_TRUE(CardShows(1, "Current"));

    // Buying also equips, which takes the shotgun out of the hand and leaves it owned. That is the
    // state the next tap needs.
    TapObject(Card(0));  // buy the cheap gun: the video gun is owned, not equipped
    game->Frames(3);
    ASSERT_EQ(Record().CurrentGun, kRevolver);
    EXPECT_TRUE(CardShows(1, "Owned"));
    // Drops what the video and the purchase raised, so that the list below holds this tap alone.
    signals.Clear();
    TapObject(Card(1));
    game->Frames(3);
    EXPECT_EQ(signals.raised(), std::vector<std::string>{"NewGunIndexShopEvent"}) << "an owned slot-1 gun selects";
    EXPECT_EQ(Record().CurrentGun, kPumpShotgun);
    EXPECT_EQ(HeldGun(), "PumpShotgun");

    signals.Clear();
    TapObject(Card(1));
    game->Frames(3);
    EXPECT_TRUE(signals.raised().empty()) << "tapping the equipped gun raises nothing";
    EXPECT_EQ(Record().CurrentGun, kPumpShotgun);
}

TEST_F(GunShopScreensTest, TheCoinsVideoGrantsTheRewardAndReportsItsSource) {
    Start(kShopLevel, 10, {0});
    WinIntoTheShop();
    std::vector<int> added;
    // Runs beside the handler that changes the record, so the amount asked for and the resulting
    // balance are checked apart. It is removed right after the tap because it writes to a local
    // vector.
    engine::SlotToken token = KUIActions::AddCoinsAction.Add([&](int n) { added.push_back(n); });
    TapButton("ButtonShopCoinsVideo");
    KUIActions::AddCoinsAction.Remove(token);
    // Compared with the setting and not a fixed number, so a new reward value needs no change
    // here.
    EXPECT_EQ(added, std::vector<int>{Game()->settings->CoinsRewardButton});
    EXPECT_EQ(Record().Coins, 10 + Game()->settings->CoinsRewardButton);
    const SharedStringList* params = Game()->paramsList;
    EXPECT_EQ(params->Get(0) + "/" + params->Get(1) + "/" + params->Get(2), "video/gunStore/coins");
    EXPECT_EQ(Game()->coinsEarned->Value(), Game()->settings->CoinsRewardButton);
    // The balance text is read a frame after the coins are added, giving the screen time to follow
    // the record.
    game->Frames(1);
    EXPECT_EQ(Shop()->textBalance->text, std::to_string(10 + Game()->settings->CoinsRewardButton));
}

}  // namespace
