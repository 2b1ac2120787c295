// kickback --scene: any scene of the build list by name, and the usage error for a name
// that is not there.
#include <gtest/gtest.h>

#include <string>

#include "game/debug/DevelopmentBuild.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace {

// Starts the binary with --scene and reads its exit status and joined output. An unknown name must
// be refused with the list of scenes, and a known one must run by itself without passing through
// the game scene. The runs that should succeed get a scratch directory for their saves, while the
// refused ones do without.
kbtest::ShellResult RunKickback(const std::string& args) {
    return kbtest::RunShell(std::string(KB_KICKBACK_BINARY) + " " + args + " 2>&1");
}

TEST(SceneOptionTest, AnUnknownSceneIsAUsageErrorThatListsTheScenes) {
    kbtest::ShellResult r = RunKickback("--headless --frames 5 --scene NoSuchRoom");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("'NoSuchRoom'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Loader Game DressingRoom WeaponRoom"), std::string::npos) << "the build list is named: " << r.out;
    EXPECT_NE(RunKickback("--help").out.find("--scene"), std::string::npos);
}

TEST(SceneOptionTest, TheGunRoomRunsOnItsOwn) {
    kbtest::ScratchDir dataDir("kickback-scene-run");
    kbtest::ShellResult r = RunKickback("--headless --frames 120 --seed 1 --scene WeaponRoom --data-dir " +
                                        dataDir.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("couldn't"), std::string::npos) << r.out;
    // The game scene writes this line when it starts, so its absence shows that the room ran
    // alone.
    EXPECT_EQ(r.out.find("PoolManager initialized"), std::string::npos) << "the game scene was not loaded";
}

TEST(SceneOptionTest, TheKitDemoRunsOnItsOwnInADevelopmentBuild) {
    // Asks how the test program was built, while the refusal comes from the kickback binary, so
    // the two must be built alike. Outside a development build the scene is a usage error, and the
    // return skips the run below.
    if (!Korvel::IsDevelopmentBuild()) {
        kbtest::ShellResult refused = RunKickback("--headless --frames 5 --scene KUIDemo");
        EXPECT_EQ(refused.status, 2) << refused.out;
        EXPECT_NE(refused.out.find("development tool"), std::string::npos) << refused.out;
        return;
    }
    kbtest::ScratchDir dataDir("kickback-scene-demo");
    kbtest::ShellResult r = RunKickback("--headless --frames 120 --seed 1 --scene KUIDemo --data-dir " +
                                        dataDir.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

}  // namespace
