// The loader's delay before the game scene: held until timeScreen while consent comes within
// the first second, a short fixed delay after it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/core/boot/LoaderScene.h"
#include "game/services/KGDPR.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Summed frame times are not exact. Without this slack, waiting for 0.4 s could take a 25th frame
// where 24 are meant.
constexpr float kFrameSlack = 1e-3f;

TEST(LoaderSceneTest, TheGameSceneLoadsAfterTheDelayChosenWhenConsentCame) {
    struct Case {
        float consentAt, timeScreen, delay;
    };
    // Consent at 0.4 with timeScreen 2.5 leaves 2.1 s. At 3.0 the first second is over, so the
    // fixed 0.3 applies. At 0.8 timeScreen 0.2 has already passed, and the expected delay is the
    // size of the difference, 0.6.
    for (const Case& c : {Case{0.4f, 2.5f, 2.1f}, Case{3.0f, 2.5f, 0.3f}, Case{0.8f, 0.2f, 0.6f}}) {
        SCOPED_TRACE(::testing::Message() << "consent at " << c.consentAt << " s, timeScreen " << c.timeScreen);
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::VirtualClock>(60.0));
        engine.project().buildList = {"Loader", "Game"};
        engine.SetSceneLoader([](engine::Scene&) { return true; });
        engine.LoadScene("Loader");
        // Makes "Loader" the active scene right away, so the LoaderScene object is created in it
        // and not in the scene it replaces.
        engine.ApplyPendingSceneLoad();
        LoaderScene* loader = engine.CreateObject("Loader")->AddComponent<LoaderScene>();
        loader->timeScreen = c.timeScreen;
        while (engine::Time::unscaledTime() < c.consentAt - kFrameSlack) engine.RunFrame();
        ASSERT_EQ(engine.activeScene().name(), "Loader");

        Korvel::GDPR::KGDPR::onConsentGiven.Raise();
        EXPECT_NEAR(loader->delayLoadNewScene, c.delay, kFrameSlack);
        // The wait stops two frames short of this time to see the old scene still active; three
        // more frames then carry it past.
        double loadAt = engine::Time::timeAsDouble() + c.delay;
        while (engine::Time::timeAsDouble() < loadAt - 2 * kFrame) engine.RunFrame();
        EXPECT_EQ(engine.activeScene().name(), "Loader") << "not before the delay";
        engine.RunFrames(3);
        EXPECT_EQ(engine.activeScene().name(), "Game");
    }
}

}  // namespace
