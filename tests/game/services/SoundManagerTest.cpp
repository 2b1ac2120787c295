// The sound manager plays clips by tag: numbered variants drawn from the seeded generator, the
// first element of a tag, one exact error line for a tag without a clip, overlapping one-shots
// and a mute that reaches the sounds already playing. The game scene carries the full list.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundManagerButtonsTest.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogCapture.h"

using Korvel::Audio::SoundManager;

namespace {

// Each fixture test puts an audio source and a sound manager on one scene object, fills the
// manager's element list with generated clips through Add, and asks for sounds by tag. The outcome
// is read back from the silent audio backend, which counts one-shots and reports volumes by clip
// name, and from the captured error lines. The fixture owns the clips and the manager's list only
// points at them. The last test leaves the fixture aside and checks the manager that comes with
// the loaded game scene against a table of tags.
constexpr int kRate = 1000;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioSystem::Init(/*headless=*/true);
        engine::SceneObject* holder = engine.CreateObject("SoundManager");
        source = holder->AddComponent<engine::AudioSource>();
        manager = holder->AddComponent<SoundManager>();
        // The source is assigned by hand, so the manager plays through the very source whose
        // playingCount the overlap test reads.
        manager->_audioSource = source;
    }
    // A clip named `name` of one second, tagged `tag` at the end of the list.
    const engine::AudioClip* Add(const std::string& tag, const std::string& name) {
        // One channel with kRate samples at kRate samples per second gives 1000 / 1000 = 1 second.
        clips.push_back(engine::AudioClip::FromPcm(name, kRate, 1, std::vector<float>(kRate, 0.1f)));
        // The element holds a raw pointer while clips keeps the ownership. Growing the vector
        // moves the unique_ptrs but not the clips they point at, so earlier elements stay valid.
        manager->_elements.push_back({clips.back().get(), tag});
        return clips.back().get();
    }
    // The tag doubles as the clip name, so PlayOnceCount, which goes by clip name, can be asked
    // with the tag.
    void Add(const std::string& tag) { Add(tag, tag); }
    engine::SilentAudioBackend& silent() { return *engine::AudioSystem::silent(); }

    engine::Engine engine;
    engine::AudioSource* source = nullptr;
    SoundManager* manager = nullptr;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

TEST_F(SoundManagerTest, VariantsAreDrawnFromOneToMaxIndexAndRepeatForOneSeed) {
    for (const char* tag : {"gun", "gun1", "gun2", "gun3", "gun4"}) Add(tag);
    auto draw = [&] {
        // Without the reset the second draw would also count the 90 sounds of the first, and the
        // comparison of the two would fail.
        silent().ResetCounts();
        std::vector<int> counts;
        for (int i = 0; i < 90; ++i) manager->PlaySound("gun", 3);
        for (const char* tag : {"gun", "gun1", "gun2", "gun3", "gun4"}) counts.push_back(silent().PlayOnceCount(tag));
        return counts;
    };
    engine::Random::Seed(7);
    std::vector<int> first = draw();
    EXPECT_EQ(first[0], 0) << "a variant is asked for: the bare tag is not played";
    EXPECT_EQ(first[4], 0) << "never above maxIndex";
    // 90 requests over three variants average 30 each, so more than 10 is a loose bound. Index v
    // matches the tag because the counts are gathered in the order gun, gun1, gun2, gun3, gun4.
    for (int v = 1; v <= 3; ++v) EXPECT_GT(first[size_t(v)], 10) << "gun" << v << " is drawn too";
    EXPECT_EQ(first[1] + first[2] + first[3], 90);

    // The first draw has advanced the generator, so it must be seeded again to repeat the
    // sequence.
    engine::Random::Seed(7);
    EXPECT_EQ(draw(), first) << "the same seed draws the same variants";
}

TEST_F(SoundManagerTest, NoVariantLooksForTheTagItselfAndTheFirstOfTwoAlikeWins) {
    // gun1 stands ahead of gun in the list, so a lookup that added a number or matched only a
    // prefix would play it and break the count of 0 below.
    Add("gun1");
    Add("coin+", "first coin");
    Add("coin+", "second coin");
    Add("gun");
    for (int maxIndex : {-1, 0}) {
        silent().ResetCounts();
        manager->PlaySound("gun", maxIndex);
        manager->PlaySound("coin+", maxIndex);
        EXPECT_EQ(silent().PlayOnceCount("gun"), 1) << maxIndex;
        EXPECT_EQ(silent().PlayOnceCount("gun1"), 0) << maxIndex;
        EXPECT_EQ(silent().PlayOnceCount("first coin"), 1) << maxIndex;
        EXPECT_EQ(silent().PlayOnceCount("second coin"), 0) << maxIndex;
    }
}

TEST_F(SoundManagerTest, ATagWithoutAClipLogsOneExactLineAndPlaysNothing) {
    Add("Win");
    // Two elements whose tags match but which count as not found: one has no clip at all, the
    // other a clip made by Silent. Together with Win against win they cover a near miss of each
    // sort.
    manager->_elements.push_back({nullptr, "lost"});
    clips.push_back(engine::AudioClip::Silent("broken"));
    manager->_elements.push_back({clips.back().get(), "crash1"});
    struct Case {
        const char* tag;
        int maxIndex;
        const char* line;
    } cases[] = {
        {"win", -1, "[SoundManager] Tag [win] not found!"},  // tags are case-sensitive
        {"lost", -1, "[SoundManager] Tag [lost] not found!"},
        {"crash1", -1, "[SoundManager] Tag [crash1] not found!"},
        {"barrel_explosion", -1, "[SoundManager] Tag [barrel_explosion] not found!"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out of the exact
        // comparison.
        kbtest::LogCapture log;
        manager->PlaySound(c.tag, c.maxIndex);
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.line});
    }
    kbtest::LogCapture log;
    manager->PlaySound("kill", 3);
    // This must be an ASSERT, because the next lines read element 0, which an empty list does not
    // have.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.errors()[0] == "[SoundManager] Tag [kill1] not found!" ||
                log.errors()[0] == "[SoundManager] Tag [kill2] not found!" ||
                log.errors()[0] == "[SoundManager] Tag [kill3] not found!")
        << log.errors()[0] << ": the line names the variant looked for";
    EXPECT_EQ(silent().TotalPlayOnceCount(), 0);
}

TEST_F(SoundManagerTest, SoundsOverlapAndMuteSilencesThemAtOnceUntilUnmuted) {
    Add("gun1");
    Add("kill1");
    manager->PlaySound("gun1", -1);
    manager->PlaySound("gun1", -1);
    EXPECT_EQ(source->playingCount(), 2) << "a one-shot does not stop another";

    manager->Mute();
    manager->PlaySound("kill1", -1);
    EXPECT_EQ(source->playingCount(), 3) << "a muted game still starts its sounds";
    // One volume is listed for each playing sound of that name, so the two overlapping gun1 shots
    // give two zeros.
    EXPECT_EQ(silent().VolumesOf("gun1"), (std::vector<float>{0, 0}));
    EXPECT_EQ(silent().VolumesOf("kill1"), (std::vector<float>{0}));

    manager->Unmute();
    // Unmuting reaches the sounds begun before the mute and also kill1, which was started during
    // it.
    EXPECT_EQ(silent().VolumesOf("gun1"), (std::vector<float>{1, 1}));
    EXPECT_EQ(silent().VolumesOf("kill1"), (std::vector<float>{1}));
}

TEST_F(SoundManagerTest, TheTestButtonsPlayTheirSounds) {
    for (const char* tag : {"click", "gratification", "success"}) Add(tag);
    auto* buttons = manager->sceneObject()->AddComponent<Korvel::Audio::SoundManagerButtonsTest>();
    buttons->Sound1Button();
    buttons->Sound2Button();
    // Pressed twice, so that its count of 2 differs from the other buttons' counts of 1.
    buttons->Sound2Button();
    buttons->Sound3Button();
    EXPECT_EQ(silent().PlayOnceCount("click"), 1);
    EXPECT_EQ(silent().PlayOnceCount("gratification"), 2);
    EXPECT_EQ(silent().PlayOnceCount("success"), 1);
}

// The game scene's manager: every tag the game plays, with its variants, has a clip, and no
// blank manager is made for the game's sounds.
TEST(SoundManagerScene, TheGameSceneHoldsAClipForEveryTagTheGamePlays) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Frames(2);
    SoundManager* manager = SoundManager::InstanceOrNull();
    ASSERT_NE(manager, nullptr);
    // The number is the maxIndex that goes with the tag, with -1 for a tag that has no numbered
    // variants.
    const std::map<std::string, int> played = {
        {"gun", 3},       {"die", 3},
        {"die_woman", 3}, {"kill", 3},
        {"crash", 3},     {"barrel_explosion", -1},
        {"coin+", -1},    {"coin-", -1},
        {"BT_small", -1}, {"win", -1},
        {"BT_big", -1},   {"lost", -1},
        {"click", -1},    {"gratification", -1},
        {"success", -1},
    };
    for (const auto& [tag, variants] : played) {
        std::vector<std::string> tags;
        if (variants < 0) tags.push_back(tag);
        // {"gun", 3} expands to gun1, gun2 and gun3, without the bare tag. For {"win", -1} this
        // loop does not run and only win is looked for.
        for (int v = 1; v <= variants; ++v) tags.push_back(tag + std::to_string(v));
        for (const std::string& t : tags) {
            bool found = false;
            for (const auto& e : manager->_elements) found = found || (e._tag == t && e._clip && !e._clip->IsEmpty());
            EXPECT_TRUE(found) << t;
        }
    }
    for (int i = 0; i < 20; ++i) manager->PlaySound("die_woman", 3);
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
    EXPECT_EQ(game.Find("Korvel::Audio::SoundManager (Singleton)"), nullptr);
}

}  // namespace
