// The loader scene with the real consent manager, attribution and social start-up, played
// headless: where the dialog is shown and where not, the dialog answered through the pointer,
// the game scene reached whatever the answer, attribution and social on resume, duplicates.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/ConsentDialog.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/EventLog.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "game/services/KAttribution.h"
#include "game/services/KGDPR.h"
#include "game/services/SocialStartup.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::ConsentStore;
using Korvel::GDPR::KGDPR;
using State = ConsentStore::State;

// An upper limit, not a fixed wait: ReachesGame returns as soon as the game scene is active and
// reports false if the limit runs out.
constexpr int kBootFrames = 240;  // the loader holds about a second before the game scene

// Every case starts where the law applies, the program's default, and leaves it so.
class ConsentStartup : public ::testing::Test {
protected:
    // The region flag is static, so it is set on both sides of a test. The destructor runs after
    // the games local to the test body are gone.
    ConsentStartup() { ConsentStore::SetPossiblyInEEA(true); }
    ~ConsentStartup() override { ConsentStore::SetPossiblyInEEA(true); }
};

bool ReachesGame(kbtest::HeadlessGame& game) {
    return game.FramesUntil([&] { return game.engine().activeScene().name() == "Game"; }, kBootFrames);
}

// The centre of an element of the dialog, in screen pixels, once it is laid out.
engine::Vec2 CentreOf(kbtest::HeadlessGame& game, const std::string& name) {
    engine::UIRect* rect = nullptr;
    // The object is looked up again on each of at most ten frames, since it may not exist at first
    // and has no usable rectangle until layout has run. A missing object is reported as a failure
    // and gives the zero point, so the caller goes on.
    game.FramesUntil(
        [&] {
            engine::SceneObject* o = game.Find(name);
            rect = o ? o->Get<engine::UIRect>() : nullptr;
            return rect && rect->IsLaidOut();
        },
        10);
    EXPECT_TRUE(rect) << name;
    return rect ? rect->screenRect().center() : engine::Vec2{};
}

// Counts over the whole log, so callers compare with an earlier count. The closing quote is part
// of the search text, which keeps a longer kind with the same beginning from counting.
int EventCount(const kbtest::HeadlessGame& game, const std::string& kind) {
    std::ifstream in(game.dataDir() / engine::EventLog::kFileName);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) ++count;
    return count;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int LinesWith(const kbtest::HeadlessGame& game, const std::string& text) {
    int count = 0;
    for (const std::string& line : game.log().lines()) count += line.find(text) != std::string::npos;
    return count;
}

TEST_F(ConsentStartup, WithoutTheDialogConsentIsRaisedAtOnce) {
    struct Case {
        const char* name;
        bool inEEA;
        State storedAds;
        const char* adsLine;
    };
    // Two independent reasons to skip the dialog: the region, with nothing stored, and an earlier
    // Yes for ads although the law applies.
    for (const Case& c : {Case{"outside the area of the law", false, State::Unknown, "Unknown"},
                          Case{"accepted on an earlier run", true, State::Yes, "Yes"}}) {
        SCOPED_TRACE(c.name);
        kbtest::HeadlessGame game;
        ConsentStore::SetPossiblyInEEA(c.inEEA);
        // Unknown is left unwritten, so the first case also covers a store in which no choice was
        // made.
        if (c.storedAds != State::Unknown) ConsentStore::Set(KGDPR::ADS_PERSONALIZATION_CONSENT, c.storedAds);
        ASSERT_TRUE(game.LoadScene("Loader"));
        game.Frames(2);
        EXPECT_EQ(game.Find(engine::ConsentDialog::kRootName), nullptr);
        EXPECT_TRUE(game.log().Contains(std::string("Ads personalization consent state: ") + c.adsLine));
        EXPECT_TRUE(
            game.log().Contains(std::string("Is user possibly located in the EEA: ") + (c.inEEA ? "True" : "False")));
        // Consent reached without the dialog does not count as accepting the terms; the test below
        // shows that the accept button does.
        EXPECT_TRUE(game.log().Contains("Terms of Service has been accepted: False"));
        EXPECT_TRUE(game.log().Contains("KGDPR:consent:given"));
        EXPECT_TRUE(game.log().Contains("<color=yellow>ATTRIBUTION:initialization</color>"));
        EXPECT_TRUE(ReachesGame(game));
        EXPECT_TRUE(KGDPR::instance) << "the consent manager survives the scene change";
    }
}

// Switching a section off through the pointer stores No for it, Yes for the other; consent is
// raised either way and the game scene is reached.
TEST_F(ConsentStartup, TheDialogAnsweredByThePointerStoresTheChoicesAndTheGameGoesOn) {
    for (const char* switchedOff : {KGDPR::ANALYTICS_PERSONALIZATION_CONSENT, KGDPR::ADS_PERSONALIZATION_CONSENT}) {
        SCOPED_TRACE(switchedOff);
        // A fresh game for each round, so that the answer given in the first does not keep the
        // dialog from showing in the second.
        kbtest::HeadlessGame game;
        ASSERT_TRUE(game.LoadScene("Loader"));
        game.Frames(2);
        ASSERT_NE(game.Find(engine::ConsentDialog::kRootName), nullptr);
        ASSERT_NE(KGDPR::instance->dialog(), nullptr);
        engine::Toggle* ads = KGDPR::instance->dialog()->ToggleOf(KGDPR::ADS_PERSONALIZATION_CONSENT);
        engine::Toggle* analytics = KGDPR::instance->dialog()->ToggleOf(KGDPR::ANALYTICS_PERSONALIZATION_CONSENT);
        ASSERT_TRUE(ads && analytics);
        EXPECT_TRUE(ads->isOn && analytics->isOn) << "both sections start on";

        // The toggles are found by name, "Toggle" followed by the consent key, and pressed through
        // the pointer, so layout and hit testing are covered too.
        game.Tap(CentreOf(game, std::string("Toggle") + switchedOff));
        // Thirty frames with the dialog open show that consent waits for the accept button, not
        // for time or for a changed toggle.
        game.Frames(30);
        EXPECT_FALSE(game.log().Contains("KGDPR:consent:given")) << "nothing before the dialog closes";
        EXPECT_EQ(game.engine().activeScene().name(), "Loader");
        game.Tap(CentreOf(game, engine::ConsentDialog::kAcceptButtonName));
        game.Frames(1);

        // Compared as std::string, because comparing the two C strings directly would compare
        // addresses.
        bool adsOff = std::string(switchedOff) == KGDPR::ADS_PERSONALIZATION_CONSENT;
        EXPECT_EQ(ConsentStore::Get(KGDPR::ADS_PERSONALIZATION_CONSENT), adsOff ? State::No : State::Yes);
        EXPECT_EQ(ConsentStore::Get(KGDPR::ANALYTICS_PERSONALIZATION_CONSENT), adsOff ? State::Yes : State::No);
        // Accepting records the terms even though one of the two sections was switched off.
        EXPECT_TRUE(ConsentStore::IsTermsOfServiceAccepted());
        EXPECT_EQ(game.Find(engine::ConsentDialog::kRootName), nullptr);
        EXPECT_TRUE(game.log().Contains("KGDPR:consent:given"));
        EXPECT_TRUE(ReachesGame(game));
    }
}

TEST_F(ConsentStartup, AttributionConnectsOnlyAfterConsentAndSocialActivatesOnEveryResume) {
    kbtest::HeadlessGame game;
    ASSERT_TRUE(game.LoadScene("Loader"));
    game.Frames(2);
    ASSERT_NE(game.Find(engine::ConsentDialog::kRootName), nullptr);
    // Social start-up has already activated by now, so later checks are relative to this count
    // instead of assuming a fixed number.
    int activations = EventCount(game, "social.activate");
    EXPECT_GE(activations, 1) << "social start-up activates at creation";
    // A pause followed by its end is one resume: social activates once more, while attribution
    // still waits for consent.
    game.engine().SetPaused(true);
    game.engine().SetPaused(false);
    EXPECT_EQ(EventCount(game, "attribution.connect"), 0) << "a resume before consent connects nothing";
    EXPECT_EQ(EventCount(game, "social.activate"), activations + 1);

    game.Tap(CentreOf(game, engine::ConsentDialog::kAcceptButtonName));
    game.Frames(1);
    EXPECT_EQ(EventCount(game, "attribution.connect"), 1);
    game.engine().SetPaused(true);
    EXPECT_EQ(EventCount(game, "attribution.connect"), 1) << "pausing does nothing";
    game.engine().SetPaused(false);
    EXPECT_EQ(EventCount(game, "attribution.connect"), 2);
    EXPECT_EQ(LinesWith(game, "QH4NRA2W"), 0) << "the key is never shown beyond its first 4 characters";
    // The shortened key has to appear somewhere; otherwise the check above would also pass if
    // nothing about the key were logged.
    EXPECT_GE(LinesWith(game, "QH4N"), 1);
}

TEST_F(ConsentStartup, ASecondLoaderSceneDestroysItsDuplicatesAndTheFirstManagersKeepWorking) {
    kbtest::HeadlessGame game;
    // Outside the region no dialog opens, so the loader goes on to the game scene without a tap.
    ConsentStore::SetPossiblyInEEA(false);
    ASSERT_TRUE(game.LoadScene("Loader"));
    ASSERT_TRUE(ReachesGame(game));
    // Handles to the first managers are taken before the second load. Afterwards they must still
    // be valid and still be the registered instances, which shows that the newcomers gave way.
    engine::Ref<KGDPR> consent = KGDPR::instance;
    engine::Ref<Korvel::Attribution::KAttribution> attribution = Korvel::Attribution::KAttribution::instance;
    engine::Ref<SocialStartup> social = SocialStartup::instance;
    // Cleared after the first start-up, so the destroy lines and the absence of a consent line
    // concern the second load alone.
    game.log().Clear();
    ASSERT_TRUE(game.LoadScene("Loader"));
    game.Frames(1);
    for (const char* name : {"KGDPR", "KAttribution", "SocialStartup"})
        EXPECT_EQ(LinesWith(game, std::string("<color=red>destroy: ") + name + "</color>"), 1) << name;
    EXPECT_TRUE(consent && attribution && social);
    EXPECT_EQ(KGDPR::instance.Get(), consent.Get());
    EXPECT_EQ(Korvel::Attribution::KAttribution::instance.Get(), attribution.Get());
    EXPECT_EQ(SocialStartup::instance.Get(), social.Get());
    EXPECT_FALSE(game.log().Contains("KGDPR:consent:given")) << "the duplicate settles nothing again";
}

}  // namespace
