// The saved record: a first start, the round trip through the preference store, the reader's
// tolerance (order, unknown and missing members, wrong types) and unreadable text kept aside.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/prefs/Prefs.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "tests/support/GameFixture.h"

namespace {

using kbtest::HeadlessGame;

class SaveManagerTest : public ::testing::Test {
protected:
    // A manager as the scene makes it: its record set before it is created.
    SaveManager* MakeManager() {
        // The object is switched off while the component is added, because switching it on is what
        // creates the manager. Adding the component to an active object would create it before
        // gameData is set.
        engine::SceneObject* o = engine::CreateObject("Save");
        o->SetActive(false);
        SaveManager* m = o->AddComponent<SaveManager>();
        m->gameData = record;
        o->SetActive(true);
        return m;
    }
    HeadlessGame game;
    // Every manager in a test shares this one loaded asset, so values left in it by one manager
    // are still there when the next is created.
    GameData* record = engine::AssetDatabase::Load<GameData>("assets/game/GameData");
};

TEST_F(SaveManagerTest, AFirstStartIsANewRecordThatIsNotStoredUntilSaved) {
    ASSERT_NE(record, nullptr);
    // A non-zero value makes the zero expected below meaningful: creation has to reset the record
    // and not just leave it alone.
    record->Coins = 77;  // whatever the asset held
    SaveManager* m = MakeManager();
    EXPECT_EQ(record->LastUnlockedLevel, 0);
    EXPECT_EQ(record->Coins, 0);
    EXPECT_EQ(record->CurrentSkin, -1);
    EXPECT_EQ(record->LastRevealedSkinIndex, -1);
    EXPECT_EQ(record->LastChallengeIndex, -1);
    EXPECT_EQ(record->CurrentGun, 0);
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0}));
    EXPECT_EQ(m->GetLevelProgress(5), 0) << "the argument is not a default";
    // Creating the manager writes nothing under the storage key "0.9"; a first start leaves the
    // store untouched until something is saved.
    EXPECT_FALSE(engine::Prefs::HasKey("0.9"));
}

TEST_F(SaveManagerTest, WhatIsSavedLoadsBackWhole) {
    SaveManager* m = MakeManager();
    record->Coins = 1234;
    record->CurrentSkin = 2;
    record->LastRevealedSkinIndex = 3;
    record->CurrentSkinUnlockPercentage = 0.45f;
    record->CurrentGun = 4;
    record->TrialMode = true;
    record->PermanentTrialGunOfferAccepted = true;
    record->LastChallengeIndex = 1;
    record->SkinDataList = {SkinData{{true, true}}, SkinData{{false, true}}};
    record->GunDataList = {GunData{{true, false}}};
    record->UnlockedGunsIndexesOrderedList = {0, 4, 2};
    record->firstRewarded = true;
    // No separate Save call follows, so setting the level progress must itself write the whole
    // record, including the fields assigned directly above.
    m->SetLevelProgress(9);
    engine::Json saved = engine::Json::parse(engine::Prefs::GetString("0.9"));

    // Wipes the shared record in memory. Without this the old values would still be in place and
    // the comparison would pass even if the second manager loaded nothing.
    record->Initialize();
    MakeManager();
    // Comparing the whole JSON also covers the fields that have no check of their own below, such
    // as CurrentGun and TrialMode.
    EXPECT_EQ(record->ToJson(), saved);
    EXPECT_EQ(record->LastUnlockedLevel, 9);
    EXPECT_EQ(record->SkinDataList[1].Discovered, true);
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0, 4, 2}));
}

TEST_F(SaveManagerTest, TheReaderTakesMembersByNameAndMendsWrongTypes) {
    // Members come in a different order from the record's, "Spare" is unknown, "Coins" is text in
    // place of a number, and "Unlocked" is a number in place of a boolean. The last fault sits
    // inside a list element, yet it costs the whole GunDataList, which ends up empty.
    engine::Prefs::SetString("0.9", R"({"firstRewarded": true, "Spare": [1, 2], "LastUnlockedLevel": 12,
        "Coins": "lots", "GunDataList": [{"Unlocked": 1}], "CurrentSkinUnlockPercentage": 0.5})");
    MakeManager();
    EXPECT_EQ(record->LastUnlockedLevel, 12);
    EXPECT_TRUE(record->firstRewarded);
    EXPECT_FLOAT_EQ(record->CurrentSkinUnlockPercentage, 0.5f);
    EXPECT_EQ(record->Coins, 0) << "a wrong type takes the new-record value";
    EXPECT_TRUE(record->GunDataList.empty());
    EXPECT_EQ(record->LastChallengeIndex, -1) << "a missing member takes the new-record value";
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0}));
    std::vector<std::string> errors = game.log().errors();
    ASSERT_EQ(errors.size(), 2u) << "each wrong member is reported, unknown ones are not";
    EXPECT_NE(errors[0].find("\"Coins\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"GunDataList\""), std::string::npos) << errors[1];
}

TEST_F(SaveManagerTest, UnreadableTextIsKeptAsideAndAFreshRecordStarts) {
    // The text breaks off inside a member name, so it cannot be parsed at all and even the
    // complete "Coins" member is not used.
    const char* torn = R"({"Coins": 50, "LastUnlockedLev)";
    engine::Prefs::SetString("0.9", torn);
    SaveManager* m = MakeManager();
    EXPECT_EQ(record->LastUnlockedLevel, 0);
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt"), torn) << "the only copy is never lost";
    ASSERT_EQ(game.log().errors().size(), 1u);
    EXPECT_NE(game.log().errors()[0].find("0.9.corrupt"), std::string::npos);

    // Replaces the torn text under "0.9" with the fresh record. The kept copy lives under its own
    // key, so this save does not touch it.
    m->Save();
    EXPECT_EQ(engine::Json::parse(engine::Prefs::GetString("0.9"))["LastUnlockedLevel"], 0);
    engine::Prefs::SetString("0.9", "[1, 2]");  // valid JSON, but not a record
    MakeManager();
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt"), torn) << "an earlier kept copy stays";
    // With "0.9.corrupt" already taken, the second unreadable text goes to the next numbered key.
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt.2"), "[1, 2]");
}

}  // namespace
