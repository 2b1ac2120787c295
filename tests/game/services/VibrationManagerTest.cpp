// The vibration manager between the game's requests and the haptics facility: the player's
// switch (stored, toggled by the pause menu's slot) gates the impacts, the continuous buzz
// ignores it, and a disabled manager hears nothing. A fake facility records what arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Haptics.h"
#include "game/services/PrintMachineHandler.h"
#include "game/services/VibrationEvents.h"
#include "game/services/VibrationManager.h"
#include "game/ui_kit/KUIActions.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A fake haptics facility turns each call it receives into a short string in a list owned by the
// fixture, and the tests compare that list with what the game requested. Requests travel from the
// static VibrationEvents functions, or from the pause menu's slot, through the manager under test
// to the fake. The stored switch has to be written before Start, because the manager reads it when
// it starts. The last test needs no manager and checks the print helper by the lines it logs.
class FakeHaptics final : public engine::Haptics {
public:
    explicit FakeHaptics(std::vector<std::string>& calls) : calls_(calls) {}
    void PlayImpact(engine::HapticImpact impact) override {
        // Indexed by the enum's integer value, so the names must stay in the order of the
        // HapticImpact enumerators.
        const char* names[] = {"light", "medium", "heavy"};
        calls_.push_back(names[int(impact)]);
    }
    void StartContinuous(float intensity, float sharpness, float seconds) override {
        // std::to_string writes a float with six decimals, so an intensity of 0.25 is recorded as
        // 0.250000.
        calls_.push_back("start " + std::to_string(intensity) + " " + std::to_string(sharpness) + " " +
                         std::to_string(seconds));
    }
    void StopContinuous() override { calls_.push_back("stop"); }

private:
    // A reference to the fixture's list, because the fake itself is handed over to Haptics::Use.
    // The list must outlive the fake, which TearDown sees to by replacing it.
    std::vector<std::string>& calls_;
};

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are pointed at the fixture's own scratch directory, so a switch stored by
        // one test does not reach the next.
        engine::Prefs::ResetForTests(prefsDir.path());
        engine::Haptics::Use(std::make_unique<FakeHaptics>(calls));
    }
    void TearDown() override {
        // The fake is removed while the calls list it refers to still exists, since the fixture's
        // members are destroyed only after TearDown.
        engine::Haptics::Use(nullptr);
        // The print switch is static and would otherwise stay on for the tests that follow.
        PrintMachineHandler::printON = false;
    }
    // A manager placed in the scene and started (it reads the stored switch when it starts).
    VibrationManager* Start() {
        auto* m = engine.CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        // One frame lets the manager start and read the stored switch, so the tests can check or
        // change its state right after this returns.
        engine.RunFrames(1);
        return m;
    }
    void RequestEveryImpact() {
        VibrationEvents::Soft();
        VibrationEvents::Medium();
        VibrationEvents::Heavy();
    }

    kbtest::ScratchDir prefsDir{"kb_vibration"};
    engine::Engine engine;
    std::vector<std::string> calls;
};

TEST_F(VibrationManagerTest, EachImpactKindReachesTheFacilityWhileTheSwitchIsOn) {
    PrintMachineHandler::printON = true;
    Start();  // no stored switch: on
    kbtest::LogCapture log;
    RequestEveryImpact();
    EXPECT_EQ(calls, (std::vector<std::string>{"light", "medium", "heavy"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"<color=yellow>VIBRATION:SOFT</color>",
                                                   "<color=yellow>VIBRATION:MEDIUM</color>",
                                                   "<color=yellow>VIBRATION:HEAVY</color>"}));
    EXPECT_TRUE(engine::Haptics::Get().debugLog()) << "the facility's trace follows the print switch";
}

TEST_F(VibrationManagerTest, StoredSwitchOffSilencesImpactsWithoutAPrint) {
    engine::Prefs::SetInt("vibrationIsON", 0);
    PrintMachineHandler::printON = true;
    VibrationManager* m = Start();
    EXPECT_FALSE(m->isVibrationOn);
    kbtest::LogCapture log;
    RequestEveryImpact();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VibrationManagerTest, ThePauseMenuSwitchTogglesAndTwiceRestores) {
    VibrationManager* m = Start();
    KUI::KUIActions::ClickVibrationAction.Raise();
    EXPECT_FALSE(m->isVibrationOn);
    RequestEveryImpact();
    EXPECT_TRUE(calls.empty());

    KUI::KUIActions::ClickVibrationAction.Raise();
    EXPECT_TRUE(m->isVibrationOn);
    VibrationEvents::Heavy();
    EXPECT_EQ(calls, std::vector<std::string>{"heavy"});
}

TEST_F(VibrationManagerTest, TheContinuousBuzzIgnoresTheSwitchAndUsesTheTuning) {
    engine::Prefs::SetInt("vibrationIsON", 0);
    VibrationManager* m = Start();
    // The three values differ from one another, so arguments passed in the wrong order would show
    // in the recorded string.
    m->loopIntensity = 0.25f;
    m->loopSharpness = 1;
    m->loopDuration = 2;
    kbtest::LogCapture log;
    VibrationEvents::LoopStart();
    VibrationEvents::LoopStop();
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0.250000 1.000000 2.000000", "stop"}));
    // printON is left false here, so these two lines are expected whatever the print switch says,
    // unlike those of the impacts.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"<color=green>vibration loop START!</color>",
                                                   "<color=green>vibration loop STOP!</color>"}));
}

TEST_F(VibrationManagerTest, ADisabledManagerHearsNoRequest) {
    VibrationManager* m = Start();
    // The manager is deactivated only after it has started, so it has to stop listening rather
    // than merely never begin.
    m->sceneObject()->SetActive(false);
    RequestEveryImpact();
    VibrationEvents::LoopStart();
    KUI::KUIActions::ClickVibrationAction.Raise();
    EXPECT_TRUE(calls.empty());
    // The switch was on at the start and the raise went unheard. Had it been heard, the value
    // would now be false.
    EXPECT_TRUE(m->isVibrationOn);
}

TEST(PrintMachineHandler, PrintsOnlyWhenSwitchedOnInTheColourAsked) {
    using P = PrintMachineHandler;
    {
        // The inner scope ends this capture before the second one starts.
        kbtest::LogCapture log;
        P::Print("hidden", P::TYPE::ERROR, P::COLOR::RED);
        P::Print("hidden", P::TYPE::DEBUG, P::COLOR::YELLOW);
        EXPECT_TRUE(log.lines().empty()) << "off by default";
    }
    P::printON = true;
    kbtest::LogCapture log;
    P::Print("a", P::TYPE::DEBUG, P::COLOR::YELLOW);
    P::Print("b", P::TYPE::DEBUG, P::COLOR::GREEN);
    P::Print("c", P::TYPE::DEBUG, P::COLOR::RED);
    P::Print("d", P::TYPE::DEBUG, P::COLOR::NULL_);
    // Casts past the named values probe the fallbacks: an unknown colour prints the bare text,
    // while the unknown type on the next line prints nothing, so f is missing from the expected
    // lines.
    P::Print("e", P::TYPE::DEBUG, P::COLOR(9));
    P::Print("f", P::TYPE(5), P::COLOR::RED);
    P::Print("g", P::TYPE::ERROR, P::COLOR::GREEN);
    // This test has no fixture to reset the static switch, so it is turned off here, before the
    // results are compared.
    P::printON = false;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"<color=yellow>a</color>", "<color=green>b</color>",
                                                   "<color=red>c</color>", "d", "e", "g"}));
    // An ERROR print appears both among the lines and among the errors, and without the colour tag
    // even though GREEN was asked for.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"g"});
}

}  // namespace
