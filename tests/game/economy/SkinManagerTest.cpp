/*
 * Checks how a skin changes a character and how skins are earned, on the real scenes with the
 * shipped skins. The dressing tests compare the live tagged props, the materials and the head's
 * blend shapes with the skin's own data. The progress tests add to a fresh record and watch what
 * is revealed, unlocked and saved. In the game scene, wins feed that same record and the player
 * dresses from its CurrentSkin. The helpers reach the managers through static instances, so a
 * scene has to be loaded before they are used.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/CharacterMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/DressingRoomManager.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/character/RigSyncBehaviour.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameScene.h"

namespace {

using engine::SceneObject;

std::vector<SceneObject*> SkinProps() {
    std::vector<SceneObject*> live;
    // Props of the previous skin stay in the scene until the frame ends, so those already being
    // destroyed are left out.
    for (SceneObject* o : engine::FindAllWithTag("skin_prop"))
        if (!o->isDestroying()) live.push_back(o);
    return live;
}

// A multiset ignores the order of the props but still counts them, so a skin with two props of one
// name needs both.
std::multiset<std::string> PropNames() {
    std::multiset<std::string> names;
    for (SceneObject* o : SkinProps()) names.insert(o->name());
    return names;
}

// The root names of a skin's prop templates, as the copies are called.
std::multiset<std::string> PropNamesOf(const Skin& skin) {
    std::multiset<std::string> names;
    // An invalid template adds an empty name instead of being skipped, so the comparison still
    // misses its prop.
    for (const Prop& p : skin.props) names.insert(p.propTemplate.Get().IsValid() ? p.propTemplate.Get().Build()->name() : "");
    return names;
}

// Looks the record up on each call, so a test sees the current one even if it has been replaced.
GameData& Record() { return *SaveManager::Instance()->gameData; }

// Whether the saved record was written since the key was cleared.
bool Saved() { return engine::Prefs::HasKey(SaveManager::Instance()->key); }

// The dressing room's stand-alone character, with the shipped skin set.
class SkinDressingTest : public ::testing::Test {
protected:
    SkinDressingTest() {
        // gtest allows no ASSERT in a constructor, so a failed load is recorded here and the lines
        // below still run.
        EXPECT_TRUE(game.LoadScene("DressingRoom"));
        game.Frames(1);
        skins = SkinManager::Instance();
        character = game.Find("Dolly")->FindDeep("Character");
        head = character->GetInChildren<engine::SkinnedMeshRenderer>(true);
        dresser = character->GetInChildren<CharacterMateriaBehaviour>(true);
    }
    void Dress(int index) {
        skins->DressSkinOnTransform(index, *character);
        game.Frames(1);  // the earlier props go at the end of the frame
    }
    const Skin& SkinAt(int i) const { return *skins->skinSet->set[size_t(i)]; }
    // Gives the first skin of that type, or -1 if there is none, which the caller has to check
    // before using it as an index.
    int IndexOf(Skin::ModelType type) const {
        for (int i = 0; i < skins->SkinsInSet(); ++i)
            if (SkinAt(i).Type == type) return i;
        return -1;
    }

    kbtest::HeadlessGame game;
    SkinManager* skins = nullptr;
    SceneObject* character = nullptr;
    engine::SkinnedMeshRenderer* head = nullptr;
    CharacterMateriaBehaviour* dresser = nullptr;
};

TEST_F(SkinDressingTest, DressingAgainLeavesOnlyTheNewSkinsProps) {
    ASSERT_GE(skins->SkinsInSet(), 2);
    Dress(1);
    // Fatal, because the second half proves nothing unless skin 1 was really worn first.
    ASSERT_EQ(PropNames(), PropNamesOf(SkinAt(1)));
    Dress(5);
    EXPECT_EQ(PropNames(), PropNamesOf(SkinAt(5)));
}

TEST_F(SkinDressingTest, AnIndexPastTheEndWrapsToTheFirstSkin) {
    // Starts from another skin, so that the look of skin 0 can't be left over. With 12 skins the
    // next call passes 12, one past the last index, and gets skin 0.
    Dress(3);
    Dress(skins->SkinsInSet());
    EXPECT_EQ(PropNames(), PropNamesOf(SkinAt(0)));
    // The material is checked too, since two skins may have the same props.
    EXPECT_EQ(dresser->CharacterRenderer->sharedMaterial(), SkinAt(0).characterMaterial);
}

TEST_F(SkinDressingTest, TheHeadShapeFollowsTheModelType) {
    ASSERT_NE(head, nullptr);
    struct Case {
        Skin::ModelType type;
        // The weights expected on the head, where 100 is the full shape. Ears uses neither shape,
        // so both must be 0. RoundHead comes first and leaves a round weight that Female has to
        // clear.
        float round, female;
    };
    // Female before Ears, so that Ears has a female weight to clear.
    for (Case c : {Case{Skin::ModelType::RoundHead, 100, 0}, Case{Skin::ModelType::Female, 0, 100},
                   Case{Skin::ModelType::Ears, 0, 0}}) {
        int index = IndexOf(c.type);
        ASSERT_GE(index, 0) << "the set has a skin of each head shape";
        Dress(index);
        EXPECT_EQ(head->GetBlendShapeWeight(engine::kBlendShapeRoundHead), c.round) << "skin " << index;
        EXPECT_EQ(head->GetBlendShapeWeight(engine::kBlendShapeFemale), c.female) << "skin " << index;
    }
}

TEST_F(SkinDressingTest, EveryShippedSkinDressesCleanlyAndLooksLikeNoOther) {
    ASSERT_GE(skins->SkinsInSet(), 12);
    SharedBool* woman = skins->isWoman;
    ASSERT_NE(woman, nullptr);
    // A look is the material together with the prop names. Two skins may share one of them, but
    // not both.
    std::set<std::pair<const engine::Material*, std::multiset<std::string>>> looks;
    bool anyWoman = false;
    for (int i = 0; i < skins->SkinsInSet(); ++i) {
        const Skin& skin = SkinAt(i);
        Dress(i);
        EXPECT_TRUE(skin.sprite && skin.sprite->IsValid()) << "skin " << i << " has a preview";
        EXPECT_EQ(skins->GetSkinPreview(i), skin.sprite);
        EXPECT_EQ(woman->Value(), skin.isWoman) << "skin " << i;
        anyWoman = anyWoman || skin.isWoman;
        EXPECT_EQ(dresser->CharacterRenderer->sharedMaterial(), skin.characterMaterial) << "skin " << i;
        for (const auto& part : dresser->BodyParts) EXPECT_EQ(part->sharedMaterial(), skin.characterMaterial);
        EXPECT_FALSE(dresser->PlayerGlasses->activeSelf()) << "the default glasses are put away";
        std::vector<SceneObject*> worn = SkinProps();
        // Fatal, as the props can't be matched one by one if their number is wrong.
        ASSERT_EQ(worn.size(), skin.props.size()) << "skin " << i;
        for (size_t p = 0; p < worn.size(); ++p) {
            SceneObject* prop = worn[p];
            ASSERT_NE(prop->parent(), nullptr);
            bool onItsJoint = false;
            // The live props come in no promised order, so a parent is accepted if one of the
            // skin's props names it.
            for (const Prop& wanted : skin.props) onItsJoint = onItsJoint || prop->parent()->name() == wanted.parentName;
            EXPECT_TRUE(onItsJoint) << prop->name() << " of skin " << i << " sits on " << prop->parent()->name();
            EXPECT_TRUE(prop->activeInHierarchy());
            EXPECT_EQ(prop->transform().localPosition(), engine::Vec3(0, 0, 0));
        }
        // insert reports false in second when the same pair is already there, which is how a
        // repeated look is found.
        EXPECT_TRUE(looks.insert({skin.characterMaterial, PropNames()}).second) << "skin " << i << " repeats a look";
    }
    // Without a woman among the skins, the flag check in the loop would have compared nothing but
    // false.
    EXPECT_TRUE(anyWoman);
    // gtest evaluates the message only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

TEST_F(SkinDressingTest, APropWithItsOwnSkeletonFollowsTheWearersJoints) {
    // Ends as the last skin with such a prop, found by the component on its template and not by a
    // fixed index, so the set can be reordered.
    int caped = -1;
    for (int i = 0; i < skins->SkinsInSet(); ++i)
        for (const Prop& p : SkinAt(i).props)
            if (p.propTemplate.Get().Build()->Get<RigSyncBehaviour>()) caped = i;
    ASSERT_GE(caped, 0) << "a shipped skin wears a prop with its own joints";
    Dress(caped);
    RigSyncBehaviour* rig = nullptr;
    for (SceneObject* prop : SkinProps())
        if (auto* r = prop->Get<RigSyncBehaviour>()) rig = r;
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Character.Get(), character);
    // Fatal, because the joint list read next is only filled once the rig has found its wearer.
    ASSERT_TRUE(rig->_initialized);
    SceneObject* neck = character->FindDeep("Neck");
    ASSERT_EQ(rig->_charJoints.size(), 1u);
    EXPECT_EQ(rig->_charJoints[0].Get(), neck) << "matched by name to the wearer's joint";
    // Turns the wearer's joint after the match is made, then gives the rig one frame to copy the
    // new pose.
    neck->transform().SetLocalEulerAngles({25, 0, 10});
    game.Frames(1);
    EXPECT_LT((rig->Joints[0]->transform().position() - neck->transform().position()).Length(), 1e-4f);
    // A rotation and its negated quaternion are the same pose, so the sign is dropped. 0.9999
    // allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(engine::Dot(rig->Joints[0]->transform().rotation(), neck->transform().rotation())), 0.9999f);
}

TEST_F(SkinDressingTest, TheRoomStepsThroughTheSetBothWaysAndShowsTheIndexAndPreview) {
    auto* room = game.Find("DressingRoom")->Get<DressingRoomManager>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(PropNames(), PropNamesOf(SkinAt(0))) << "the first skin is worn when the room opens";
    // A step back from index 0 wraps to the end. Index, text and preview are compared with no
    // frame in between, so the call itself has to update them.
    room->LoadPreviousSkin();
    int last = skins->SkinsInSet() - 1;
    EXPECT_EQ(room->CurrentIndex(), last);
    EXPECT_EQ(room->IndexText->text, std::to_string(last));
    EXPECT_EQ(room->SkinPreview->sprite, SkinAt(last).sprite);
    // The two steps go from the last skin to 0 and then to 1, which covers the wrap in the other
    // direction.
    room->LoadNextSkin();
    room->LoadNextSkin();
    EXPECT_EQ(room->CurrentIndex(), 1);
    game.Frames(1);
    EXPECT_EQ(PropNames(), PropNamesOf(SkinAt(1)));
}

TEST_F(SkinDressingTest, ADragTurnsTheStandBySpeedTimesTheDistance) {
    SceneObject* dolly = game.Find("Dolly");
    float start = dolly->transform().eulerAngles().y;
    game.Press({200, 500});
    // Press and drag fall in separate frames, so the drag has a starting point to measure from.
    game.Frames(1);
    game.Drag({300, 500});
    game.Frames(1);
    // Angles jump at a full turn, so the difference is brought back to the range from -180 to 180.
    // From 350 to 25 it is -325, and adding 360 gives the real turn of 35.
    float turned = dolly->transform().eulerAngles().y - start;
    while (turned < -180) turned += 360;
    while (turned > 180) turned -= 360;
    // A drag of 100 pixels at a speed of 0.35 makes 35 degrees. The direction is left open.
    EXPECT_NEAR(std::abs(turned), 100 * 0.35f, 0.5f);
    game.Release({300, 500});
}

// The progress towards the next skin, on a new record with the shipped set.
class SkinProgressTest : public ::testing::Test {
protected:
    SkinProgressTest() {
        EXPECT_TRUE(game.LoadScene("DressingRoom"));
        skins = SkinManager::Instance();
        // Comes after the scene load, because Record() goes through the save manager in that
        // scene.
        Record().Initialize();
    }
    kbtest::HeadlessGame game;
    SkinManager* skins = nullptr;
};

TEST_F(SkinProgressTest, ReachingAWholeStepRevealsTheNextSkinDropsTheExcessAndSaves) {
    struct Case {
        float start, amount;
        bool revealed;
        float progress;
    };
    // 0.9 + 0.25 is 1.15, and the 0.15 too much is lost, not carried over. 0.75 + 0.25 is exactly
    // 1 even in floats, so it tests that the limit itself reveals.
    for (Case c : {Case{0.9f, 0.25f, true, 0}, Case{0.5f, 0.25f, false, 0.75f}, Case{0.75f, 0.25f, true, 0}}) {
        Record().Initialize();
        Record().CurrentSkinUnlockPercentage = c.start;
        // With the key gone, Saved() tells whether the call below wrote the record.
        engine::Prefs::DeleteKey(SaveManager::Instance()->key);
        // This flag is on the manager and not in the record, so Initialize doesn't clear it
        // between cases.
        skins->justRevealed = false;
        skins->AddUnlockPercentage(c.amount);
        std::string label = std::to_string(c.start) + " + " + std::to_string(c.amount);
        EXPECT_EQ(skins->justRevealed, c.revealed) << label;
        EXPECT_FLOAT_EQ(Record().CurrentSkinUnlockPercentage, c.progress) << label;
        EXPECT_EQ(Saved(), c.revealed) << label;
        EXPECT_EQ(skins->LastRevealedIndex(), c.revealed ? 0 : -1) << label;
        // A skin gets its entry in the record when it is revealed; until then the list stays empty
        // and the last index is -1.
        ASSERT_EQ(Record().SkinDataList.size(), c.revealed ? 1u : 0u) << label;
        if (c.revealed) {
            EXPECT_TRUE(Record().SkinDataList[0].Discovered);
            // Being revealed isn't owning: Unlocked needs the separate UnlockSkin call.
            EXPECT_FALSE(Record().SkinDataList[0].Unlocked);
        }
    }
}

TEST_F(SkinProgressTest, UnlockingAndResettingKeepTheRestOfTheRecord) {
    skins->AddUnlockPercentage(1.0f);
    // Leaves 0.4 in the record, so that the reset further down has something to clear.
    skins->AddUnlockPercentage(0.4f);
    // The reveal above has already saved, so the key is removed to show that UnlockSkin saves by
    // itself.
    engine::Prefs::DeleteKey(SaveManager::Instance()->key);
    skins->UnlockSkin(skins->LastRevealedIndex());
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(Record().SkinDataList[0].Unlocked && Record().SkinDataList[0].Discovered);
    skins->ResetUnlockPercentage();
    EXPECT_EQ(Record().CurrentSkinUnlockPercentage, 0);
    // The reset clears only the percentage; the skin already revealed stays in the record.
    EXPECT_EQ(skins->LastRevealedIndex(), 0);
}

TEST_F(SkinProgressTest, EnablingTheManagerForgetsAnUnannouncedReveal) {
    skins->AddUnlockPercentage(1.0f);
    ASSERT_TRUE(skins->justRevealed);
    // Switching the object off and on again makes the manager go through its enabling step, which
    // drops the flag.
    skins->sceneObject()->SetActive(false);
    skins->sceneObject()->SetActive(true);
    EXPECT_FALSE(skins->justRevealed);
}

// The game scene: wins add skin progress level after level, and the player wears the skin.
class SkinInGameTest : public ::testing::Test {
protected:
    kbtest::HeadlessGame game;
};

TEST_F(SkinInGameTest, WinsRevealSkinsInTurnAndStopAtTheLastOne) {
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    SkinManager* skins = SkinManager::Instance();
    // A set of two lets a few wins reach its end.
    SkinSet two;
    two.set = {skins->skinSet->set[0], skins->skinSet->set[1]};
    // The short set lives on this function's stack, so the shipped one has to go back before the
    // test returns. The checks in between are EXPECTs, which don't leave early.
    SkinSet* shipped = skins->skinSet;
    skins->skinSet = &two;
    // 0.25 a win below level 4, 0.2 from there on.
    struct Step {
        int level;
        float progress;
        int lastRevealed;
    };
    // From 0.5 after level 3, level 4 adds 0.2 for 0.7 and level 5 makes 0.9. Level 6 would make
    // 1.1, which reveals skin 0 and starts again at 0. Five more wins of 0.2 reveal skin 1 at
    // level 11. After that nothing is left to reveal, so progress stays at 0.
    const Step steps[] = {{2, 0.25f, -1}, {3, 0.5f, -1}, {4, 0.7f, -1}, {5, 0.9f, -1}, {6, 0, 0},
                          {7, 0.2f, 0},   {8, 0.4f, 0},  {9, 0.6f, 0},  {10, 0.8f, 0}, {11, 0, 1},
                          {12, 0, 1},     {13, 0, 1}};
    for (const Step& s : steps) {
        // The level is set before the status, because the amount added for the win depends on it.
        // Setting the status by hand stands for playing the level.
        LevelManager::Instance()->templateLevelManager->currLevelIndex = s.level;
        GameManager::Instance()->status = GameManager::Status::FinalizingVictory;
        game.Frames(1);
        // Repeated sums of 0.2 aren't exact in floats, hence the tolerance.
        EXPECT_NEAR(Record().CurrentSkinUnlockPercentage, s.progress, 1e-4f) << "after level " << s.level;
        EXPECT_EQ(skins->LastRevealedIndex(), s.lastRevealed) << "after level " << s.level;
        EXPECT_FALSE(skins->justRevealed) << "the flow announces each reveal";
    }
    // The two wins after the last reveal must not add entries past the end of the set.
    EXPECT_EQ(Record().SkinDataList.size(), 2u);
    skins->skinSet = shipped;
}

TEST_F(SkinInGameTest, ThePlayerWearsTheSavedSkinAndKeepsItsOwnLookWithoutOne) {
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_TRUE(player && player->isWoman);
    auto* head = player->Body->GetInChildren<engine::SkinnedMeshRenderer>(true);
    auto* dresser = player->Body->Get<CharacterMateriaBehaviour>();
    ASSERT_TRUE(head && dresser);
    EXPECT_TRUE(SkinProps().empty()) << "a new game wears no skin";
    // The player's own look already has the round head, so the female skin below has a shape to
    // replace.
    EXPECT_EQ(head->GetBlendShapeWeight(engine::kBlendShapeRoundHead), 100);
    EXPECT_EQ(dresser->CharacterRenderer->sharedMaterial(), dresser->PlayerMaterial);

    SkinManager* skins = SkinManager::Instance();
    int woman = -1;
    for (int i = 0; i < skins->SkinsInSet(); ++i)
        if (skins->skinSet->set[size_t(i)]->isWoman) woman = i;
    ASSERT_GE(woman, 0);
    std::vector<CharacterMateriaBehaviour*> enemyLooks;
    // Collected before the player is dressed, and only with the hat showing, so a hat missing
    // later was taken off by the dressing.
    for (CharacterMateriaBehaviour* c : engine::FindAll<CharacterMateriaBehaviour>())
        if (c->Type == CharacterType::Enemy && c->Hat && c->Hat->activeInHierarchy()) enemyLooks.push_back(c);
    ASSERT_FALSE(enemyLooks.empty()) << "the level has gunmen, who wear hats";
    // Init dresses the player from the record, so CurrentSkin has to be set first.
    Record().CurrentSkin = woman;
    player->Init();
    game.Frames(1);
    EXPECT_TRUE(player->isWoman->Value()) << "the death will sound female";
    EXPECT_EQ(head->GetBlendShapeWeight(engine::kBlendShapeFemale), 100);
    std::vector<SceneObject*> worn = SkinProps();
    ASSERT_EQ(worn.size(), skins->skinSet->set[size_t(woman)]->props.size());
    // The tag search covers the whole scene, so a prop put on another character would show up
    // here.
    for (SceneObject* prop : worn) EXPECT_TRUE(prop->transform().IsChildOf(&player->Body->transform()));
    for (CharacterMateriaBehaviour* c : enemyLooks)
        EXPECT_TRUE(c->Hat && c->Hat->activeInHierarchy()) << "the enemies keep their hats";

    // Skin 0 isn't a woman's, so dressing again has to clear the flag that the last skin set.
    Record().CurrentSkin = 0;
    player->Init();
    game.Frames(1);
    EXPECT_FALSE(player->isWoman->Value());
}

}  // namespace
