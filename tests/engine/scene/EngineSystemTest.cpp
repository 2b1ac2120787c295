/*
 * Checks that systems run by ascending order() and that one created while the systems are being
 * walked first runs in the next frame. Both systems record their visits in gVisits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> gVisits;

struct Early final : EngineSystem {
    int order() const override { return -5; }
    void Animate() override { gVisits.push_back("early"); }
};

struct Late final : EngineSystem {
    int order() const override { return 5; }
    void Animate() override {
        gVisits.push_back("late");
        Engine::Get().System<Early>();  // made mid-walk, ordered before this one
    }
};

TEST(EngineSystemTest, SystemsRunInOrderAndOnesMadeDuringAWalkJoinAfterIt) {
    gVisits.clear();
    Engine engine;
    engine.System<Late>();
    // Late creates Early during this walk. Although -5 sorts before 5, Early is not visited until
    // the following frame.
    engine.RunFrame();
    EXPECT_EQ(gVisits, (std::vector<std::string>{"late"}));
    EXPECT_NE(engine.FindSystem<Early>(), nullptr) << "found while waiting to join";
    gVisits.clear();
    engine.RunFrame();
    EXPECT_EQ(gVisits, (std::vector<std::string>{"early", "late"}));
}

}  // namespace
