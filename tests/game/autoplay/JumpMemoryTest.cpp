// The bot's memory of failed jumps: which jumps count as failed, which later aims they rule
// out, and what a retry of a lost level keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/autoplay/JumpMemory.h"

namespace {

using engine::Vec2;
using engine::Vec3;

const Vec3 kHere{-6.1f, 0, 0};
const Vec2 kUp{-0.13f, -0.99f};  // aimed a little left of down: the recoil throws the body up and right

TEST(JumpMemoryTest, AJumpFailsWhenItWentNowhereOrNotWherePlanned) {
    struct Case {
        const char* what;
        Vec3 from;
        std::optional<Vec3> landing;
        Vec3 restsAt;
        bool standing;
        int shotsSince;  // shots fired after the jump's own
        bool failed;
    };
    const Case cases[] = {
        {"no plan, back where it started", kHere, std::nullopt, kHere + Vec3{0.1f, 0, 0}, true, 0, true},
        {"no plan, moved on", kHere, std::nullopt, kHere + Vec3{2, 3, 0}, true, 0, false},
        {"planned, came down there", kHere, Vec3{-4.5f, 3, 0}, Vec3{-4.0f, 3, 0}, true, 0, false},
        {"planned, stopped short by what the arcs missed", {3.6f, 0, 0}, Vec3{6.5f, 0, 0}, Vec3{3.6f, 0, 0}, true, 0, true},
        {"planned, steered off by a shot on the way", kHere, Vec3{-4.5f, 3, 0}, kHere, true, 1, false},
        {"still in the air", kHere, std::nullopt, kHere, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JumpMemory m;
        m.NewAttempt(false);
        m.Made(c.from, kUp, c.landing, 4);
        m.Judge(c.restsAt, c.standing, 4 + c.shotsSince);
        EXPECT_EQ(m.Failed(c.from, kUp), c.failed);
        m.Judge(c.restsAt, true, 4 + c.shotsSince);  // judged once only
        EXPECT_EQ(m.failures(), c.failed ? 1u : 0u);
    }
}

TEST(JumpMemoryTest, AFailedJumpRulesOutNearbyAimsFromNearbyOnly) {
    JumpMemory m;
    m.NewAttempt(false);
    m.Made(kHere, kUp, std::nullopt, 1);
    m.Judge(kHere, true, 1);
    auto turned = [](Vec2 v, float degrees) {
        float r = degrees * engine::kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
    };
    EXPECT_TRUE(m.Failed(kHere + Vec3{0.5f, 0, 0}, turned(kUp * 3.0f, 4))) << "any length, 4 degrees off, 0.5 away";
    EXPECT_FALSE(m.Failed(kHere, turned(kUp, 8))) << "8 degrees off is another jump";
    EXPECT_FALSE(m.Failed(kHere + Vec3{1, 0, 0}, kUp)) << "from elsewhere it may work";
    m.ForgetAt(kHere + Vec3{0.2f, 0, 0});
    EXPECT_FALSE(m.Failed(kHere, kUp)) << "forgotten there, to be tried again";
}

TEST(JumpMemoryTest, ARetryKeepsTheFailuresAndLeavesTheLosingOpeningOut) {
    JumpMemory m;
    m.NewAttempt(false);
    const Vec3 spawn{0, 0, 0};
    const Vec2 opening{-0.28f, -0.96f};
    m.Made(spawn, opening, Vec3{2.6f, 3, 0}, 1);
    m.Judge(Vec3{2.5f, 3, 0}, true, 1);  // the opening landed as planned
    m.Made(kHere, kUp, std::nullopt, 2);
    m.Judge(kHere, true, 2);  // then a jump went nowhere, and the attempt was lost
    m.NewAttempt(true);
    EXPECT_TRUE(m.Failed(spawn, opening)) << "the retry opens otherwise";
    EXPECT_TRUE(m.Failed(kHere, kUp));
    m.NewAttempt(false);
    EXPECT_EQ(m.failures(), 0u) << "another level starts afresh";
}

TEST(JumpMemoryTest, TheOldestFailureGoesPastTheCapacity) {
    JumpMemory m;
    m.NewAttempt(false);
    for (size_t i = 0; i <= JumpMemory::kCapacity; ++i) {
        Vec3 at{float(i) * 2, 0, 0};
        m.Made(at, kUp, std::nullopt, int(i));
        m.Judge(at, true, int(i));
    }
    EXPECT_EQ(m.failures(), JumpMemory::kCapacity);
    EXPECT_FALSE(m.Failed({0, 0, 0}, kUp));
    EXPECT_TRUE(m.Failed({2, 0, 0}, kUp));
}

}  // namespace
