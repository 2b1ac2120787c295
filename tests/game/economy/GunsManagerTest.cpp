/*
 * Drives GunsManager frame by frame in a combat scene, with the catalogue from the assets or a
 * small set made by hand. The fixture prepares the player, the save and the level managers; a test
 * then calls MakeManager(), which wires the signals and the shop array before the manager wakes.
 * Equipping is spread over two frames, so tests run frames before they look at the hand, the
 * bullet counts or the saved gun. Shop proposals depend on the level index set in the loader, and
 * their result is read from the shared array and a signal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../player/CombatFixture.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataPaths.h"
#include "game/core/flow/GameManager.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/GameTypes.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/GunsManager.h"

namespace combat_test {
namespace {


class GunsManagerTest : public CombatTest {
protected:
    GunsManagerTest() {
        RegisterPlayerTypes();
        RegisterEconomyTypes();
        catalogue = AssetDatabase::Load<GunSet>("assets/guns/GunSet");
        save = SaveManager::Instance();
        levels = LevelManager::Instance();
        // Lets a test choose the current level by writing to loader.currLevelIndex, without
        // loading one.
        levels->templateLevelManager = &loader;
        Ground();
        MakePool();
        MakePlayer();
        // Keeps each bullet count the manager raises, so the list's size tells how many equips
        // were completed.
        equipped.Register([this](int bullets) { reported.push_back(bullets); });
    }
    // The object is inactive while the component is added and filled in, so the manager does not
    // wake with empty fields. Switching it on at the end starts it with the set it was given,
    // which may be null.
    GunsManager* MakeManager(GunSet* set) {
        SceneObject* o = engine.CreateObject("Guns");
        o->SetActive(false);
        guns = o->AddComponent<GunsManager>();
        guns->gunSet = set;
        guns->GunEquipped = &equipped;
        guns->GunShopArray = &shop;
        guns->NewShopArrayAvailable = &proposed;
        o->SetActive(true);
        return guns;
    }
    SceneObject* Hand() const { return player->sceneObject()->FindDeep("RightHand"); }
    // Takes the hand's last child, the one attached most recently, or null when the hand is empty.
    Guns::GunBase* HeldGun() const {
        SceneObject* hand = Hand();
        return hand->children().empty() ? nullptr : hand->children().back()->Get<Guns::GunBase>();
    }

    GunSet* catalogue = nullptr;
    SaveManager* save = nullptr;
    LevelManager* levels = nullptr;
    Korvel::LevelManagement::TemplateLevelManager loader;
    GunsManager* guns = nullptr;
    IntSignal equipped;
    BoolSignal proposed;
    GunShopArray shop;
    std::vector<int> reported;
};

TEST_F(GunsManagerTest, TheCatalogueHoldsThreeGunsPerTierWithRisingPrices) {
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->set.size(), 9u);
    int perTier[3] = {};
    // Start values outside the price range, so a tier's first gun replaces both its highest and
    // its lowest price.
    int maxPrice[3] = {-1, -1, -1}, minPrice[3] = {1 << 30, 1 << 30, 1 << 30};
    for (GunObject* g : catalogue->set) {
        ASSERT_NE(g, nullptr);
        int t = int(g->gunTier);
        ++perTier[t];
        maxPrice[t] = std::max(maxPrice[t], g->Price);
        minPrice[t] = std::min(minPrice[t], g->Price);
        EXPECT_GE(g->MaxBullets, 3);
        EXPECT_LE(g->MaxBullets, 5);
        // The checks need a real copy, as the components are looked up on the created object; it
        // is destroyed again before the next gun.
        SceneObject* copy = g->gunTemplate.Instantiate(nullptr);
        ASSERT_NE(copy, nullptr) << g->path();
        EXPECT_NE(copy->Get<Guns::Simple>(), nullptr) << g->path();
        EXPECT_NE(copy->GetInChildren<AimPoint>(), nullptr) << g->path();
        EXPECT_TRUE(copy->Get<Guns::Simple>()->Laser) << g->path();
        Destroy(copy);
    }
    EXPECT_EQ(perTier[0], 3);
    EXPECT_EQ(perTier[1], 3);
    EXPECT_EQ(perTier[2], 3);
    // Tiers must not overlap: the dearest cheap gun costs less than the cheapest average one, and
    // likewise one tier up.
    EXPECT_LT(maxPrice[0], minPrice[1]);
    EXPECT_LT(maxPrice[1], minPrice[2]);
    EXPECT_TRUE(catalogue->IsAnAvgAvailable());
    EXPECT_EQ(catalogue->IndexByGun(catalogue->set[4]), 4);
}

TEST_F(GunsManagerTest, EquippingTakesTwoFramesAndPutsTheGunInTheRightHand) {
    MakeManager(catalogue);
    GunObject* shotgun = catalogue->set[3];
    Guns::GunBase* old = player->gunController.Get();
    ASSERT_NE(old, nullptr);
    guns->Equip(shotgun, false);
    Frame();
    EXPECT_TRUE(reported.empty()) << "still equipping";
    EXPECT_TRUE(FindObject("PumpShotgun")) << "the copy is made on the first frame";
    EXPECT_NE(FindObject("PumpShotgun")->parent(), Hand()) << "and placed on the second";
    Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], shotgun->MaxBullets);
    Guns::GunBase* held = HeldGun();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sceneObject()->name(), "PumpShotgun");
    EXPECT_EQ(player->gunController.Get(), held);
    EXPECT_EQ(held->MaxBullets, shotgun->MaxBullets) << "from the catalogue";
    EXPECT_EQ(player->currentBullets, shotgun->MaxBullets);
    EXPECT_EQ(player->AimPoint->parent(), held->sceneObject()) << "the aim point is the new muzzle";
    EXPECT_EQ(held->transform().localPosition(), shotgun->localPos);
    EXPECT_EQ(save->gameData->CurrentGun, 3);
    EXPECT_FALSE(FindObject("Gun")) << "the previous gun is gone";
}

TEST_F(GunsManagerTest, ASecondEquipCancelsTheFirst) {
    MakeManager(catalogue);
    guns->Equip(catalogue->set[3], false);
    // Stops the first equip halfway: its copy exists by now but has not been placed in the hand.
    Frame();
    guns->Equip(catalogue->set[7], false);
    // Well over the two frames one equip takes, so a first equip that was still alive would have
    // added a second report.
    Frames(6);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], catalogue->set[7]->MaxBullets);
    ASSERT_NE(HeldGun(), nullptr);
    EXPECT_EQ(HeldGun()->sceneObject()->name(), "LongRifle");
    EXPECT_EQ(save->gameData->CurrentGun, 7);
}

TEST_F(GunsManagerTest, AnOldSaveGrowsWithTheCatalogueAndTheFirstGunIsAlwaysOwned) {
    // Two entries against a catalogue of nine; the manager has to add the other seven when it
    // wakes.
    save->gameData->GunDataList = {GunData{}, GunData{}};
    save->gameData->GunDataList[1].Discovered = true;
    MakeManager(catalogue);
    ASSERT_EQ(save->gameData->GunDataList.size(), 9u);
    EXPECT_TRUE(save->gameData->GunDataList[0].Unlocked);
    EXPECT_TRUE(save->gameData->GunDataList[0].Discovered);
    EXPECT_TRUE(save->gameData->GunDataList[1].Discovered) << "existing entries are kept";
    EXPECT_FALSE(save->gameData->GunDataList[8].Unlocked);
    guns->UnlockGun(5);
    // The repeat must not add a second 5. The 0 in front is the first gun, which the manager
    // unlocked on waking.
    guns->UnlockGun(5);
    EXPECT_EQ(save->gameData->UnlockedGunsIndexesOrderedList, (std::vector<int>{0, 5}));
}

TEST_F(GunsManagerTest, AMissingCatalogueSwitchesTheManagerOff) {
    MakeManager(nullptr);
    EXPECT_FALSE(guns->enabled());
    // This gun is in the catalogue, but the manager has no set to search, so it answers -1.
    EXPECT_EQ(guns->IndexByGun(catalogue->set[1]), -1);
}

TEST_F(GunsManagerTest, TheShopRotatesThroughLockedGunsOfEachTier) {
    GunObject a, b, c, d;
    a.gunTier = b.gunTier = Guns::GunTier::Cheap;
    c.gunTier = Guns::GunTier::Average;
    d.gunTier = Guns::GunTier::Premium;
    a.Price = 0, b.Price = 100, c.Price = 500, d.Price = 1000;
    GunSet small;
    small.set = {&a, &b, &c, &d};
    // With 3, a shop comes when the level index plus one divides by three: 2, 5 and 8 do, while 3
    // gives 4 and does not.
    settings.ShowShopEveryNLevels = 3;
    MakeManager(&small);
    bool lastRaise = true;
    proposed.Register([&](bool any) { lastRaise = any; });

    loader.currLevelIndex = 2;
    guns->TryGunShopProposal();
    EXPECT_TRUE(lastRaise);
    // One gun for each tier, in tier order. The first gun is cheap too but is owned from the
    // start, so it is passed over.
    EXPECT_EQ(shop.array, (std::vector<GunObject*>{&b, &c, &d}));
    loader.currLevelIndex = 3;
    guns->TryGunShopProposal();
    EXPECT_FALSE(lastRaise) << "not a shop level";
    loader.currLevelIndex = 5;
    guns->TryGunShopProposal();
    EXPECT_TRUE(lastRaise);
    EXPECT_EQ(shop.array[0], &b) << "the cheap rotation wraps after its last locked gun";
    // Indices into the small set: these are the three guns that were still locked.
    guns->UnlockGun(1);
    guns->UnlockGun(2);
    guns->UnlockGun(3);
    loader.currLevelIndex = 8;
    guns->TryGunShopProposal();
    EXPECT_FALSE(lastRaise) << "nothing left to propose";
    // The array keeps its three slots, with null for a tier that has nothing locked, so a reader
    // must check each slot.
    EXPECT_EQ(shop.array, (std::vector<GunObject*>{nullptr, nullptr, nullptr}));
}

TEST_F(GunsManagerTest, TheTrialGunIsHeldWithoutChangingTheSavedGun) {
    MakeManager(catalogue);
    guns->TrialGun = catalogue->set[6];
    // Gives the save a gun other than the trial one, so a change made by the trial would show.
    guns->Equip(catalogue->set[1], false);
    Frames(4);
    ASSERT_EQ(save->gameData->CurrentGun, 1);
    guns->SetTrialModeActive(true);
    Frames(4);
    EXPECT_TRUE(guns->TrialMode());
    EXPECT_EQ(HeldGun()->sceneObject()->name(), "Blaster");
    EXPECT_EQ(save->gameData->CurrentGun, 1);
    EXPECT_FALSE(guns->isTryGunUnlocked());
    // Nothing names the gun to return to; it comes from the saved index, which is still 1.
    guns->SetTrialModeActive(false);
    Frames(4);
    EXPECT_EQ(HeldGun()->sceneObject()->name(), "Revolver");
    GameManager::Instance()->adsON = false;  // rewarded at once
    guns->RequestPermanentTrialGun();
    Frames(4);
    EXPECT_TRUE(guns->isTryGunUnlocked());
    EXPECT_TRUE(save->gameData->PermanentTrialGunOfferAccepted);
    // Accepting the offer turns the trial gun into an owned one, and now the saved index does
    // move, from 1 to 6.
    EXPECT_EQ(save->gameData->CurrentGun, 6);
}

}  // namespace
}  // namespace combat_test
