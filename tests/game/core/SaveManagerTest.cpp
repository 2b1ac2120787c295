// The saved record: a first start, the round trip through the preference store, the reader's
// tolerance (order, unknown and missing members, wrong types) and unreadable text kept aside.
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/AssetDatabase.h"
#include "engine/prefs/Prefs.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "tests/support/GameFixture.h"

namespace {

using kbtest::HeadlessGame;

// Works on one record asset shared by every manager a test makes. Creating a manager loads the
// text stored under "0.9" into that record, so a test writes the preference first, makes a
// manager, then reads the record and the log. The game is declared before the record and so exists
// when the asset is loaded.
class SaveManagerTest : public ::testing::Test {
protected:
    // A manager as the scene makes it: its record set before it is created.
    SaveManager* MakeManager() {
        engine::SceneObject* o = engine::CreateObject("Save");
        // Inactive while it is put together, so the manager starts only once its record is set;
        // added to an active object, it would start without one.
        o->SetActive(false);
        SaveManager* m = o->AddComponent<SaveManager>();
        m->gameData = record;
        o->SetActive(true);
        return m;
    }
    HeadlessGame game;
    GameData* record = engine::AssetDatabase::Load<GameData>("assets/game/GameData");
};

// The asset is dirtied first, so the defaults found afterwards must come from the manager's start.
// Having no stored key shows that loading alone writes nothing.
TEST_F(SaveManagerTest, AFirstStartIsANewRecordThatIsNotStoredUntilSaved) {
    ASSERT_NE(record, nullptr);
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
    EXPECT_FALSE(engine::Prefs::HasKey("0.9"));
}

// Gives the members values unlike the new-record ones, so one lost on the way out or back would
// show.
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
    // Sets the level and stores the whole record, which is why the text can be read back on the
    // next line.
    m->SetLevelProgress(9);
    engine::Json saved = engine::Json::parse(engine::Prefs::GetString("0.9"));

    // Wipes the record in memory, so what the second manager shows can only come from the store.
    record->Initialize();
    MakeManager();
    EXPECT_EQ(record->ToJson(), saved);
    EXPECT_EQ(record->LastUnlockedLevel, 9);
    EXPECT_EQ(record->SkinDataList[1].Discovered, true);
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0, 4, 2}));
}

TEST_F(SaveManagerTest, TheReaderTakesMembersByNameAndMendsWrongTypes) {
    // The members stand in an order of their own, "Spare" is unknown, "Coins" is text, and
    // "Unlocked" is a number where a boolean belongs. That one wrong entry costs the whole gun
    // list, not just itself.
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
    // Cut off in the middle of a member's name, so it cannot be parsed at all.
    const char* torn = R"({"Coins": 50, "LastUnlockedLev)";
    engine::Prefs::SetString("0.9", torn);
    SaveManager* m = MakeManager();
    EXPECT_EQ(record->LastUnlockedLevel, 0);
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt"), torn) << "the only copy is never lost";
    ASSERT_EQ(game.log().errors().size(), 1u);
    EXPECT_NE(game.log().errors()[0].find("0.9.corrupt"), std::string::npos);

    // The first save replaces the torn text under "0.9"; from then on the copy kept aside is the
    // only one left.
    m->Save();
    EXPECT_EQ(engine::Json::parse(engine::Prefs::GetString("0.9"))["LastUnlockedLevel"], 0);
    // The first place for kept copies is already taken, so this text must go to the next number
    // and not over the torn one.
    engine::Prefs::SetString("0.9", "[1, 2]");  // valid JSON, but not a record
    MakeManager();
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt"), torn) << "an earlier kept copy stays";
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt.2"), "[1, 2]");
}

// Saved values that parse but break the game's rules: each is reported once, naming the member,
// the value as written and what is used, and the record keeps going with that value.
TEST_F(SaveManagerTest, OutOfRangeValuesAreReportedOnceAndTheNearestValidOneIsUsed) {
    struct Case {
        // Kept as text and put into the JSON unchanged, so numbers too large for a double reach
        // the reader as they are, and the report can be compared with them.
        const char* member;
        const char* written;
        double used;
        const char* usedText;  // as the report writes it; nullptr: nothing is reported
    };
    // Covers values below and above the range, and some limits themselves, which are valid and
    // must stay unreported. 1e400 is beyond what a double can hold, yet it must still end at the
    // nearest limit, 1, and -1e400 at 0.
    const Case cases[] = {
        {"LastUnlockedLevel", "-2147483648", 0, "0"},
        {"LastUnlockedLevel", "-1", 0, "0"},
        {"LastUnlockedLevel", "2147483647", GameData::kMaxLevel, "1000000"},
        {"LastUnlockedLevel", "0", 0, nullptr},
        {"LastChallengeIndex", "2147483647", GameData::kMaxLevel, "1000000"},
        {"LastChallengeIndex", "-7", -1, "-1"},
        {"LastChallengeIndex", "-1", -1, nullptr},
        {"Coins", "-2147483648", 0, "0"},
        {"Coins", "1000000000000", GameData::kMaxCoins, "1000000000"},
        {"CurrentGun", "-5", 0, "0"},
        {"CurrentSkin", "-3", -1, "-1"},
        {"LastRevealedSkinIndex", "-2", -1, "-1"},
        {"CurrentSkinUnlockPercentage", "-5", 0, "0"},
        {"CurrentSkinUnlockPercentage", "1e+30", 1, "1"},
        {"CurrentSkinUnlockPercentage", "1e400", 1, "1"},
        {"CurrentSkinUnlockPercentage", "-1e400", 0, "0"},
        {"CurrentSkinUnlockPercentage", "1", 1, nullptr},
    };
    // Reads the member by name through the record's JSON, as a double, so one table serves whole
    // numbers and the fraction alike.
    auto field = [&](const std::string& member) -> double {
        engine::Json j = record->ToJson();
        return j[member].get<double>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.written);
        game.log().Clear();
        // The tested member is written last. For "Coins" and "LastUnlockedLevel" the name then
        // stands twice, as in "Coins": 10 followed by "Coins": -2147483648, and the later value
        // has to be the one that counts.
        engine::Prefs::SetString("0.9", std::string(R"({"Coins": 10, "LastUnlockedLevel": 4, ")") + c.member +
                                            "\": " + c.written + "}");
        MakeManager();
        EXPECT_DOUBLE_EQ(field(c.member), c.used);
        std::vector<std::string> errors = game.log().errors();
        if (!c.usedText) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // The comma closes the number, so a report of -12 would not pass for -1.
        EXPECT_NE(errors[0].find("\"" + std::string(c.member) + "\" is " + c.written + ","), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(std::string("; ") + c.usedText + " is used"), std::string::npos) << errors[0];
        // The "Coins" rows replace the 10 themselves, so there is nothing to compare in them.
        if (std::string(c.member) != "Coins") EXPECT_EQ(record->Coins, 10) << "only the wrong member is mended";
    }
}

// Three members are wrong in three ways: a wrong type, a value out of range and a number too large
// for a double. The text as it was is set aside by the first save, not by the load.
TEST_F(SaveManagerTest, AMendedRecordIsKeptAsItWasBeforeTheFirstSave) {
    const std::string original = R"({"Coins": "lots", "LastUnlockedLevel": -4, "CurrentSkinUnlockPercentage": 1e400})";
    engine::Prefs::SetString("0.9", original);
    SaveManager* m = MakeManager();
    EXPECT_EQ(game.log().errors().size(), 3u) << "the one huge number costs only its member";
    EXPECT_FALSE(engine::Prefs::HasKey("0.9.mended")) << "nothing is written before the game saves";
    m->Save();
    EXPECT_EQ(engine::Prefs::GetString("0.9.mended"), original);
    EXPECT_EQ(engine::Json::parse(engine::Prefs::GetString("0.9"))["LastUnlockedLevel"], 0);
    m->Save();
    // The second save of the same manager must not add another copy.
    EXPECT_FALSE(engine::Prefs::HasKey("0.9.mended.2")) << "kept once";

    engine::Prefs::SetString("0.9", original);
    // A new manager that mends again keeps a copy again, under the next number, even though the
    // text is the same.
    MakeManager()->Save();
    EXPECT_EQ(engine::Prefs::GetString("0.9.mended"), original) << "an earlier kept copy stays";
    EXPECT_EQ(engine::Prefs::GetString("0.9.mended.2"), original);
}

TEST_F(SaveManagerTest, ARecordThatIsNotTextIsKeptAsideAndReported) {
    // Stored as a number, so there is no text to parse; the value is still kept aside, as "5".
    engine::Prefs::SetInt("0.9", 5);
    MakeManager()->Save();
    EXPECT_EQ(engine::Prefs::GetString("0.9.corrupt"), "5");
    ASSERT_EQ(game.log().errors().size(), 1u);
    EXPECT_NE(game.log().errors()[0].find("is a number, not a record"), std::string::npos);
    EXPECT_EQ(engine::Json::parse(engine::Prefs::GetString("0.9"))["Coins"], 0);
}

// The setter holds the level within 0 and kMaxLevel: the largest int ends at the maximum and the
// smallest at 0.
TEST_F(SaveManagerTest, TheWinningOfTheLastLevelCannotOverflow) {
    SaveManager* m = MakeManager();
    m->SetLevelProgress(std::numeric_limits<int>::max());
    EXPECT_EQ(record->LastUnlockedLevel, GameData::kMaxLevel);
    m->SetLevelProgress(std::numeric_limits<int>::min());
    EXPECT_EQ(record->LastUnlockedLevel, 0);
}

// Indices into the catalogues are checked by their managers, which know the catalogues' sizes.
TEST_F(SaveManagerTest, IndicesOutsideTheCataloguesAreMendedWhenTheManagersStart) {
    // Two stages mend this list. Loading drops the negative index and the second 3, leaving 0,
    // 999, 3; the guns manager then drops 999, leaving 0 and 3.
    engine::Prefs::SetString("0.9", R"({"CurrentGun": 999, "UnlockedGunsIndexesOrderedList": [0, 999, -1, 3, 3],
        "CurrentSkin": 500, "LastRevealedSkinIndex": 500})");
    MakeManager();
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0, 999, 3}))
        << "the record alone knows only that an index is not negative, and listed once";
    // Removes the reports of the load, so the four counted below come from the two managers alone.
    game.log().Clear();

    auto* gunSet = engine::AssetDatabase::Load<GunSet>("assets/guns/GunSet");
    auto* skinSet = engine::AssetDatabase::Load<SkinSet>("assets/economy/SkinSet");
    ASSERT_NE(gunSet, nullptr);
    ASSERT_NE(skinSet, nullptr);
    // The test rests on 999 lying outside the catalogue; if the catalogue grew that far, this
    // would stop it here.
    ASSERT_LT(gunSet->set.size(), 999u);
    engine::SceneObject* o = engine::CreateObject("Economy");
    // Both managers get their catalogues before either starts, as the indices are checked at the
    // start.
    o->SetActive(false);
    o->AddComponent<GunsManager>()->gunSet = gunSet;
    o->AddComponent<SkinManager>()->skinSet = skinSet;
    o->SetActive(true);

    EXPECT_EQ(record->CurrentGun, 0) << "a gun outside the catalogue: the first one is worn";
    EXPECT_EQ(record->UnlockedGunsIndexesOrderedList, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(record->CurrentSkin, -1);
    // The two skin indices are mended differently: the worn skin goes back to -1, while the last
    // revealed one is held at the end of the catalogue, 9 for 10 skins.
    EXPECT_EQ(record->LastRevealedSkinIndex, int(skinSet->set.size()) - 1);
    std::vector<std::string> errors = game.log().errors();
    // One report for each mended value, the guns' before the skins', in the order the managers
    // were added.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("\"CurrentGun\" is 999,"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("holds 999, not a gun of the catalogue"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"CurrentSkin\" is 500,"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"LastRevealedSkinIndex\" is 500,"), std::string::npos) << errors[3];
}

}  // namespace
