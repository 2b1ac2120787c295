/*
 * Checks loading of data assets by path against a temporary copy of the good fixture tree. Types
 * are registered first and InitData is pointed at the copy, then tests load assets and inspect
 * both the returned pointers and the captured error lines. The database hands out one shared
 * instance per path, so pointer equality is part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataStartup.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        root.CopyFrom(Fixture("good"));
        ASSERT_TRUE(InitData(root.path()));
    }
    Engine engine;
    TempDataRoot root;
};

TEST_F(AssetDatabaseTest, OneInstancePerPathAndAssetsThatReferToEachOtherLoad) {
    LogCapture log;
    TestSettings* settings = AssetDatabase::Load<TestSettings>("assets/Settings");
    ASSERT_NE(settings, nullptr);
    // The extension is optional and must not lead to a second instance under another key.
    EXPECT_EQ(settings, AssetDatabase::Load<TestSettings>("assets/Settings.json"));
    EXPECT_EQ(settings->path(), "assets/Settings");
    EXPECT_EQ(settings->typeName(), "TestSettings");
    EXPECT_EQ(settings->lives, 7);
    EXPECT_EQ(settings->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(settings->other, nullptr);
    EXPECT_EQ(settings->other->lives, 1);
    EXPECT_EQ(settings->other->other, settings) << "the loop closes on the same instance";
    // Two requests and the reference back from the other asset still amount to a single load.
    EXPECT_EQ(settings->loads, 1);
    EXPECT_EQ(settings->spawn.path(), "templates/Unit");
    // The text after the check is evaluated only on failure, so front is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(AssetDatabaseTest, AllListsTheLoadedAssetsOfAType) {
    // Nothing is loaded on demand here: the list is empty until LoadAll has read the folder.
    EXPECT_TRUE(AssetDatabase::All<TestSettings>().empty());
    std::vector<Asset*> all = AssetDatabase::LoadAll("assets");
    EXPECT_EQ(all.size(), 3u);
    std::vector<TestSettings*> settings = AssetDatabase::All<TestSettings>();
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0]->path(), "assets/Backup");
    EXPECT_EQ(settings[1]->path(), "assets/Settings");
    ASSERT_EQ(AssetDatabase::All<OtherAsset>().size(), 1u);
    EXPECT_EQ(AssetDatabase::All<OtherAsset>()[0]->value, 4);
}

TEST_F(AssetDatabaseTest, AWrongTypeOrAMissingFileGivesNullAndOneLine) {
    LogCapture log;
    EXPECT_EQ(AssetDatabase::Load<TestSettings>("assets/Value"), nullptr);
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{
                  "data/assets/Value.json: /type: expected an asset of type TestSettings, found \"OtherAsset\""});
    // The refusal concerns the requested type only; the file itself is valid and still loads as
    // what it is.
    EXPECT_NE(AssetDatabase::Load<OtherAsset>("assets/Value"), nullptr);
    log.Clear();
    EXPECT_EQ(AssetDatabase::Load("assets/Missing"), nullptr);
    // The second attempt must stay silent, so the list below holds one line for two failed loads.
    EXPECT_EQ(AssetDatabase::Load("assets/Missing"), nullptr);
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"data/assets/Missing.json: expected a data asset file, found no such file"});
}

}  // namespace
