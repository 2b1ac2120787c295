// The coin wallet on the game scene: the balance read from the saved record and written back
// after each change, spends that stop at zero, gains with their burst of coins and the haptic
// pulse on the last arrival, the multiply bonus and the multiply panel closing with the last
// coin, a second burst over a first, the prize draws, and a won level paying its coins once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/data/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/EventLog.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/Settings.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/save/GameData.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/player/PlayerController.h"
#include "game/services/KGDPR.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/CoinsManager.h"
#include "game/ui_kit/FlockBoid.h"
#include "game/ui_kit/FlockManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "tests/support/GameScene.h"

namespace {

using engine::Json;
using kbtest::HeadlessGame;
using KUI::CoinsManager;
using KUI::KUIActions;
using KUI::LevelCompleteManager;

constexpr int kSavedLevel = 2;

// A saved record that resumes at the first level past the tutorials with `coins`.
void StoreRecordWithCoins(int coins) {
    // Initialize fills the other fields first; level and coins are then set over them. Call this
    // before a scene is loaded, because the wallet takes its balance from the saved record.
    GameData record;
    record.Initialize();
    record.LastUnlockedLevel = kSavedLevel;
    record.Coins = coins;
    engine::Prefs::SetString("0.9", record.ToJson().dump());
}

// The saved record's Coins as prefs.json on disk holds it (-1 when absent).
int StoredCoinsOnDisk(const HeadlessGame& game) {
    // With exceptions turned off, text that does not parse gives a discarded value. That is not an
    // object, so a missing or broken file ends as -1 instead of throwing.
    Json prefs = Json::parse(game.PrefsFileText(), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("0.9")) return -1;
    const Json& entry = prefs["0.9"];
    // The entry may be the string itself or an object that holds it under "value"; both forms are
    // accepted.
    std::string text = entry.is_string()                              ? entry.get<std::string>()
                       : entry.is_object() && entry.contains("value") ? entry["value"].get<std::string>()
                                                                      : std::string();
    // The record is JSON stored as a string inside the JSON of the prefs, so it needs a second
    // parse.
    Json record = Json::parse(text, nullptr, false);
    return record.is_object() && record.contains("Coins") ? record["Coins"].get<int>() : -1;
}

// Counts since the last ResetCounts, which the fixtures call so that each test starts from a known
// point.
int Played(const char* clip) { return engine::AudioSystem::silent()->PlayOnceCount(clip); }

// A coin that has arrived is no longer found, so zero means that the whole burst has landed.
size_t CoinsInFlight() { return engine::FindAll<FlockBoid>().size(); }

// Counts raises of a parameterless slot while it lives.
class RaiseCounter {
public:
    // The listener holds `this`, so the destructor must unregister it, and the slot must outlive
    // the counter.
    explicit RaiseCounter(engine::Slot<>& slot) : slot_(slot), token_(slot.Add([this] { ++count; })) {}
    ~RaiseCounter() { slot_.Remove(token_); }
    int count = 0;

private:
    engine::Slot<>& slot_;
    engine::SlotToken token_;
};

// The wallet alone, on the game scene: the game flow is switched off so that only the hub moves coins.
class CoinsWalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the record has to be stored before the scene loads, and the game
        // manager can be switched off only once the scene has brought it up.
        engine::AudioSystem::silent()->ResetCounts();
        StoreRecordWithCoins(savedCoins());
        ASSERT_TRUE(game.LoadScene("Game"));
        game.Frames(3);
        GameManager::Instance()->SetEnabled(false);
        wallet = engine::FindFirst<CoinsManager>();
        flock = engine::FindFirst<FlockManager>();
        ASSERT_TRUE(wallet && flock);
    }
    // Called from SetUp, when the derived object is complete, so a subclass can choose the
    // starting balance by overriding it.
    virtual int savedCoins() const { return 0; }
    // Frames until every coin in flight has arrived; false when some are still flying after 10 s.
    bool UntilAllArrived() {
        // 600 frames are the 10 s, at 60 frames a second.
        return game.FramesUntil([] { return CoinsInFlight() == 0; }, 600);
    }

    HeadlessGame game;
    CoinsManager* wallet = nullptr;
    FlockManager* flock = nullptr;
};

class CoinsWalletWithSavedCoins : public CoinsWalletTest {
    int savedCoins() const override { return 30; }
};

TEST_F(CoinsWalletWithSavedCoins, TheBalanceComesFromTheRecordAndASpendPastItEmptiesItWithoutABurst) {
    EXPECT_EQ(wallet->coins, 30);
    EXPECT_EQ(wallet->TM_coins->text, "30") << "the counter the game shows at its first start";
    EXPECT_TRUE(wallet->container->sceneObject()->activeInHierarchy());

    // 50 from a balance of 30 must leave 0, not -20.
    KUIActions::RemoveCoinsAction.Raise(50);
    game.Frames(1);
    EXPECT_EQ(wallet->coins, 0);
    EXPECT_EQ(wallet->TM_coins->text, "0");
    EXPECT_EQ(StoredCoinsOnDisk(game), 0) << "written back at once";
    EXPECT_EQ(Played("coin-"), 1);
    EXPECT_EQ(Played("coin+"), 0);
    EXPECT_EQ(CoinsInFlight(), 0u) << "a spend flies no coins";
    EXPECT_EQ(wallet->lastCharge, 0) << "a spend is not a gain to multiply";
    EXPECT_GT(wallet->TM_coins->transform().localScale().x, 1.0f) << "the counter pulses";
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(wallet->TM_coins->transform().localScale().x, 1.0f) << "and settles after four swings";
}

TEST_F(CoinsWalletTest, TheColourPicksThePanelAndHidingIsTheAnimatorsUntilTheNextShow) {
    using Color = KUI::Coins::COLOR_CONTAINER;
    // The colour's value is used as an index into the sprites, so there must be one for each of
    // the four colours in the loop.
    ASSERT_EQ(wallet->containerSprites.size(), 4u);
    // BLUE comes last on purpose of the check after the loop: its sprite is still on the image
    // when CUSTOM is set, and CUSTOM must leave it there.
    for (Color c : {Color::GREEN, Color::PINK, Color::GREY, Color::BLUE}) {
        wallet->SetSettings(c);
        EXPECT_EQ(wallet->containerImage->sprite, wallet->containerSprites[size_t(c)]) << "colour " << int(c);
    }
    wallet->SetSettings(Color::CUSTOM);
    EXPECT_EQ(wallet->containerImage->sprite, wallet->containerSprites[0]) << "a custom panel keeps its sprite";

    engine::SceneObject* panel = wallet->container->sceneObject();
    ASSERT_TRUE(panel->activeInHierarchy());
    KUIActions::HideCoinsLabelAction.Raise();
    EXPECT_TRUE(panel->activeInHierarchy()) << "the hide animation plays first";
    game.Seconds(0.5f);
    EXPECT_FALSE(panel->activeInHierarchy());
    // The gain arrives while the panel is hidden. The counter must follow it all the same and read
    // 8 when the panel is shown again.
    KUIActions::AddCoinsAction.Raise(8);
    KUIActions::HideCoinsLabelAction.Raise();  // hidden already: nothing is kept for the next show
    KUIActions::ShowCoinsLabelAction.Raise();
    game.Seconds(0.5f);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(wallet->TM_coins->text, "8");
}

TEST_F(CoinsWalletTest, AGainFliesItsCoinsToTheCounterAndThePulseComesWithTheLastOne) {
    // Registered before the gain, so a pulse raised too early would be counted as well.
    RaiseCounter haptics(VibrationEvents::OnMedium);
    KUIActions::AddCoinsAction.Raise(100);
    EXPECT_EQ(wallet->coins, 100);
    EXPECT_EQ(wallet->TM_coins->text, "100");
    EXPECT_EQ(Played("coin+"), 1);
    EXPECT_EQ(CoinsInFlight(), size_t(flock->BoidCount));
    for (FlockBoid* coin : engine::FindAll<FlockBoid>())
        EXPECT_EQ(coin->sceneObject()->parent(), flock->StartPoint->sceneObject()) << "coins start at the start point";
    // The new balance is in the file by the next frame, long before the coins have landed.
    game.Frames(1);
    EXPECT_EQ(StoredCoinsOnDisk(game), 100);

    game.Seconds(0.5f);
    EXPECT_GT(CoinsInFlight(), 0u) << "still flying";
    EXPECT_EQ(haptics.count, 0);
    ASSERT_TRUE(UntilAllArrived());
    // destroyedBoids counts the arrivals of the burst and keeps its value until the next burst
    // sets it back to 0.
    EXPECT_EQ(flock->destroyedBoids, flock->BoidCount);
    EXPECT_EQ(haptics.count, 1) << "one pulse, when the last coin lands";
}

// With a multiplier of 3 a gain of 100 earns a bonus of 100 x 3 - 100 = 200, which makes 300. That
// 200 is then the last gain, so multiplying again adds 400 and makes 700.
TEST_F(CoinsWalletTest, MultiplyGrantsTheBonusOfTheLastGainAndClosesThePanelWithTheLastCoin) {
    kbtest::SignalLog reports;
    reports.Watch(wallet->OnSourceLevelCompleteMultiply, "multiply source");
    RaiseCounter panelClosed(KUIActions::HideMultiplyPanel);
    // The amounts below are worked out for a multiplier of 3, so another setting stops the test
    // here instead of failing each sum.
    ASSERT_EQ(wallet->settings->LevelCompleteMultiplier, 3);

    KUIActions::MultiplyAction.Raise();
    EXPECT_EQ(wallet->coins, 0) << "nothing to multiply before a gain";
    EXPECT_EQ(reports.Count("multiply source"), 0);

    KUIActions::AddCoinsAction.Raise(100);
    // The first burst must be over before the bonus starts its own, because a new burst restarts
    // the arrival count.
    ASSERT_TRUE(UntilAllArrived());
    KUIActions::MultiplyAction.Raise();
    EXPECT_EQ(wallet->coins, 300);
    EXPECT_EQ(wallet->coinsEarned->Value(), 200);
    EXPECT_EQ(wallet->paramsList->Value, (std::vector<std::string>{"video", "coinsMultiply", "coins"}));
    EXPECT_EQ(reports.Count("multiply source"), 1);
    EXPECT_EQ(CoinsInFlight(), size_t(flock->BoidCount)) << "the bonus flies too";

    // -1 tells a panel that was not closed at all from one closed before the first arrival.
    int closedAtArrivals = -1;
    // Takes the arrival count at the moment the panel closes. Read afterwards, the count would be
    // full even if the panel had closed too early.
    engine::SlotToken watch = KUIActions::HideMultiplyPanel.Add([&] { closedAtArrivals = flock->destroyedBoids; });
    game.Seconds(0.5f);
    EXPECT_EQ(panelClosed.count, 0) << "open while the bonus flies";
    ASSERT_TRUE(UntilAllArrived());
    // Removed before the next multiply, whose burst would close the panel again and write to
    // `closedAtArrivals`.
    KUIActions::HideMultiplyPanel.Remove(watch);
    EXPECT_EQ(panelClosed.count, 1);
    EXPECT_EQ(closedAtArrivals, flock->BoidCount) << "closed by the last coin";

    KUIActions::MultiplyAction.Raise();
    EXPECT_EQ(wallet->coins, 700) << "the bonus became the last gain: 2 x 200 more";
    game.Frames(1);
    EXPECT_EQ(StoredCoinsOnDisk(game), 700);
}

TEST_F(CoinsWalletTest, WithoutAFlockAGainPaysButNothingFliesAndThePanelIsNeverClosed) {
    RaiseCounter panelClosed(KUIActions::HideMultiplyPanel);
    RaiseCounter haptics(VibrationEvents::OnMedium);
    // With the flock inactive no burst starts, so there is no last coin to raise the pulse or
    // close the panel.
    flock->sceneObject()->SetActive(false);
    KUIActions::AddCoinsAction.Raise(40);
    KUIActions::MultiplyAction.Raise();
    // 40 from the gain and a bonus of 40 x 3 - 40 = 80.
    EXPECT_EQ(wallet->coins, 120);
    EXPECT_EQ(Played("coin+"), 2);
    EXPECT_EQ(CoinsInFlight(), 0u);
    game.Seconds(5);
    EXPECT_EQ(panelClosed.count, 0);
    EXPECT_EQ(haptics.count, 0);
}

// If a burst has 20 coins and 5 have landed, 15 still fly when the second gain adds 20 and sets
// the count to 0. The pulse comes at the 20th arrival, old and new coins alike, with 15 left in
// the air, and the count ends at 35.
TEST_F(CoinsWalletTest, ASecondBurstRestartsTheCountAndCompletesOnceOnItsOwnSize) {
    RaiseCounter haptics(VibrationEvents::OnMedium);
    KUIActions::AddCoinsAction.Raise(10);
    ASSERT_TRUE(game.FramesUntil([&] { return flock->destroyedBoids >= 5; }, 600));
    // Several coins may land in one frame, so reaching 5 does not by itself prove that some are
    // still flying.
    ASSERT_LT(flock->destroyedBoids, flock->BoidCount) << "the first burst is still flying";
    size_t firstStillFlying = CoinsInFlight();

    KUIActions::AddCoinsAction.Raise(10);
    EXPECT_EQ(flock->destroyedBoids, 0);
    EXPECT_EQ(CoinsInFlight(), firstStillFlying + size_t(flock->BoidCount));
    size_t leftWhenComplete = 0;
    // Added after the second gain, because a new gain drops the pulse of the one before. It notes
    // how many coins are still flying when the pulse comes.
    engine::SlotToken watch = VibrationEvents::OnMedium.Add([&] { leftWhenComplete = CoinsInFlight(); });
    ASSERT_TRUE(UntilAllArrived());
    VibrationEvents::OnMedium.Remove(watch);
    EXPECT_EQ(haptics.count, 1) << "the first gain's pulse was dropped with its listeners";
    EXPECT_EQ(flock->destroyedBoids, int(firstStillFlying) + flock->BoidCount) << "later arrivals count on";
    EXPECT_GT(leftWhenComplete, 0u) << "old and new arrivals together reached the burst's size first";
    EXPECT_EQ(wallet->coins, 20);
}

// Entries are taken from the smallest chance up, whatever their order in the table. For {10, 60}
// and {50, 40} the running sums are 40 and then 100, so draws 0 to 40 give 50 and draws 41 to 100
// give 10.
TEST(CoinsRewardTableTest, TheFirstRunningSumThatReachesTheDrawWins) {
    using R = CoinsManager::CoinsReward;
    struct Case {
        std::vector<R> table;
        int draw;
        int prize;
    };
    const std::vector<R> tenAndFifty = {{10, 60}, {50, 40}};
    // The edges are covered too: a chance of 0 wins on a draw of 0 from either place in the table,
    // equal chances keep the table's order, and a draw above the total (51 over 20 + 30) or an
    // empty table gives 0.
    const std::vector<Case> cases = {
        {tenAndFifty, 0, 50},        {tenAndFifty, 40, 50},
        {tenAndFifty, 41, 10},       {tenAndFifty, 100, 10},
        {{{5, 0}, {9, 100}}, 0, 5},  {{{9, 100}, {5, 0}}, 0, 5},
        {{{1, 30}, {2, 30}}, 30, 1}, {{{1, 30}, {2, 30}}, 31, 2},
        {{{7, 20}, {8, 30}}, 51, 0}, {{}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinsManager::PrizeFor(c.table, c.draw), c.prize)
            << "draw " << c.draw << " over " << c.table.size() << " entries";
}

TEST_F(CoinsWalletTest, APrizeDrawWritesTheSharedAmountRaisesItAndPaysNothing) {
    // Both tables are copied here and put back at the end, so the test leaves the settings as it
    // found them.
    std::vector<CoinsManager::CoinsReward> small = wallet->settings->SmallRewards;
    std::vector<CoinsManager::CoinsReward> large = wallet->settings->LargeRewards;
    // A single entry with a chance of 100 makes the outcome certain: its running sum reaches every
    // draw up to 100.
    wallet->settings->SmallRewards = {{70, 100}};
    wallet->settings->LargeRewards = {{300, 100}};
    std::vector<int> heard;
    engine::SlotToken token = wallet->OnPrizeCoinsChange->Register([&](int n) { heard.push_back(n); });

    wallet->SmallCoinsReward();
    EXPECT_EQ(wallet->PrizeCoins->Value(), 70);
    wallet->LargeCoinsReward();
    EXPECT_EQ(wallet->PrizeCoins->Value(), 300);
    EXPECT_EQ(heard, (std::vector<int>{70, 300}));
    EXPECT_TRUE(game.log().Contains("<color=yellow>prize coins = </color>300"));
    EXPECT_EQ(wallet->coins, 0) << "whoever hears the draw grants it";

    // The listener refers to the local `heard`, so it must be gone before the test returns.
    wallet->OnPrizeCoinsChange->Unregister(token);
    wallet->settings->SmallRewards = small;
    wallet->settings->LargeRewards = large;
}

// The whole game: booted through the loader scene with analytics on, a level won by the
// flow, the level complete screen paying its reward and the rewarded multiply after it.
class CoinsWonLevelTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Analytics, the consent region and the GDPR time are static state shared by the whole
        // test process, so they are set back here and do not reach the next test.
        engine::Analytics::Shutdown();
        engine::ConsentStore::SetPossiblyInEEA(true);
        Korvel::GDPR::KGDPR::timeInitializationCall = 0;
    }
    // Boots through the loader, wins the level by kills and returns in the frame in which the
    // reward reaches the wallet, with its coins still in flight.
    void WinTheLevel() {
        using engine::ConsentStore;
        using Korvel::GDPR::KGDPR;
        StoreRecordWithCoins(0);
        // Both consents are stored before the loader scene runs, so that start-up finds the
        // answers already given.
        ConsentStore::Set(KGDPR::ADS_PERSONALIZATION_CONSENT, ConsentStore::State::Yes);
        ConsentStore::Set(KGDPR::ANALYTICS_PERSONALIZATION_CONSENT, ConsentStore::State::Yes);
        ASSERT_TRUE(game.LoadScene("Loader"));
        bool setUp = false;
        using Korvel::LevelManagement::LevelLoadManager;
        engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
        bool ready = game.FramesUntil([&] {
            // InstanceOrNull, because the wait begins in the loader scene, where the game manager
            // may not exist yet.
            GameManager* g = GameManager::InstanceOrNull();
            PlayerController* p = PlayerController::Instance.Get();
            // The player must be standing on a platform and nearly at rest, so that the tap and
            // the kills start from a settled level.
            return setUp && g && g->status == GameManager::Status::MainMenu && p && p->_onPlatform &&
                   p->Velocity().Length() <= PlayerController::kRestSpeed;
        });
        LevelLoadManager::OnLevelLoaded.Remove(token);
        ASSERT_TRUE(ready);
        ASSERT_TRUE(kbtest::TapToPlay(game));
        for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
        wallet = engine::FindFirst<CoinsManager>();
        complete = engine::FindFirst<LevelCompleteManager>();
        ASSERT_TRUE(wallet && complete);
        // Reset after the kills and before the reward, so the sound count holds only what the
        // reward plays.
        engine::AudioSystem::silent()->ResetCounts();
        ASSERT_TRUE(game.FramesUntil([&] { return wallet->coins > 0; }));
    }
    // The amounts of the coin source events of events.jsonl with that item id.
    std::vector<int> Sources(const std::string& itemId) const {
        std::vector<int> out;
        std::ifstream in(game.dataDir() / engine::EventLog::kFileName);
        for (std::string line; std::getline(in, line);) {
            // A line that does not parse gives a value that is not an object, and the test below
            // skips it.
            Json r = Json::parse(line, nullptr, false);
            // Keys that a record lacks fall back to a default text, so events of other kinds do
            // not match and do not throw.
            if (r.is_object() && r.value("kind", "") == "analytics.resource" && r.value("flow", "") == "source" &&
                r.value("itemId", "") == itemId)
                out.push_back(int(r["amount"].get<float>()));
        }
        return out;
    }

    HeadlessGame game;
    CoinsManager* wallet = nullptr;
    LevelCompleteManager* complete = nullptr;
};

TEST_F(CoinsWonLevelTest, TheRewardIsPaidOnceIntoTheSaveAndTheScreenAndTheCounterAgree) {
    WinTheLevel();
    int reward = complete->coinsRewardAtLevelCompletes;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(wallet->coins, reward);
    EXPECT_EQ(wallet->TM_coins->text, std::to_string(reward));
    EXPECT_EQ(complete->textCoinsToEarn->text, "+" + std::to_string(reward));
    EXPECT_EQ(Played("coin+"), 1);
    EXPECT_GT(CoinsInFlight(), 0u);
    game.Frames(1);
    EXPECT_EQ(StoredCoinsOnDisk(game), reward);
    // Long enough for the burst to land, and for a second payment to show if there were one.
    game.Seconds(4);
    EXPECT_EQ(wallet->coins, reward) << "paid once";
    EXPECT_EQ(CoinsInFlight(), 0u) << "every coin reached the counter";
    EXPECT_EQ(Sources("levelComplete"), (std::vector<int>{reward}));
}

TEST_F(CoinsWonLevelTest, TheRewardedMultiplyPaysTheBonusReportsItAndThenClosesTheOffer) {
    WinTheLevel();
    int reward = wallet->coins;
    // The reward's coins have to land first, so that the bonus flies as a burst of its own and the
    // button is seen closing with that burst.
    game.Seconds(4);
    ASSERT_EQ(CoinsInFlight(), 0u);
    ASSERT_TRUE(complete->ButtonMultiply->interactable);

    KUIActions::MultiplyAction.Raise();  // what the game raises once the multiply video has rewarded
    // With a multiplier of 3 a reward of 50 would give a bonus of 100, for 150 in all.
    int bonus = reward * wallet->settings->LevelCompleteMultiplier - reward;
    EXPECT_EQ(wallet->coins, reward + bonus);
    EXPECT_EQ(complete->textCoinsToEarn->text, "+" + std::to_string(bonus)) << "the screen shows the bonus";
    EXPECT_TRUE(complete->ButtonMultiply->interactable) << "until the bonus has landed";
    // The offer closes with the bonus's last coin, so the button may go dead only after this
    // flight.
    game.Seconds(4);
    EXPECT_FALSE(complete->ButtonMultiply->interactable);
    game.Frames(1);
    EXPECT_EQ(StoredCoinsOnDisk(game), reward + bonus);
    // The log must hold the bonus alone under this item id, not the total, and just once.
    EXPECT_EQ(Sources("coinsMultiply"), (std::vector<int>{bonus}));
}

}  // namespace
