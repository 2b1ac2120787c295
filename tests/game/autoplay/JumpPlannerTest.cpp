// The planner's arcs against the physics they predict: the player's body thrown by a recoil
// comes to rest where the planner says it will (after sliding on from the touchdown), and a
// saw in the way of the slide makes the jump deadly, a platform's edge at head height ends the
// slide, and a body already standing within a saw's keep-away distance may still jump out of it.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/autoplay/JumpPlanner.h"
#include "game/autoplay/RecoilArc.h"
#include "tests/game/player/CombatFixture.h"

namespace combat_test {
namespace {

class JumpPlannerTest : public CombatTest {
protected:
    void SetUp() override {
        Ground();
        MakePlayer();
        Frames(30);  // settle on the ground
        ASSERT_TRUE(player->_onPlatform);
    }
    JumpPlanner::Launch LaunchNow() const {
        JumpPlanner::Launch l;
        l.feet = player->transform().position();
        l.velocity = player->Velocity();
        l.recoil = player->Recoil(Settings::RecoilMode::Normal);
        l.gravity = Physics::gravity();
        l.step = Time::fixedDeltaTime();
        return l;
    }
    // Throws the body as a shot along `aim` does and returns where it comes to rest.
    Vec3 ThrowAndRest(Vec2 aim) {
        JumpPlanner::Launch l = LaunchNow();
        player->_rigidbody->SetVelocity(RecoilArc::LaunchVelocity(l.velocity, aim, l.recoil));
        player->_onPlatform = false;
        player->canGroundCheck = true;
        EXPECT_TRUE(UntilLanded()) << "the body never came to rest";
        return player->transform().position();
    }
    void Saw(const Vec3& at, float radius) {
        SceneObject* o = engine.CreateObject("Saw");
        o->SetTag("Obstacle");
        o->transform().SetPosition(at);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
    }
};

TEST_F(JumpPlannerTest, TheBodyRestsWhereThePlannerSaysAfterItsSlide) {
    struct Case {
        float x, y;  // the aim; the recoil throws the body the other way
        const char* what;
    };
    const Case cases[] = {
        {-0.5f, -0.87f, "a high throw that comes down steeply"},
        {-0.87f, -0.5f, "a flat throw that slides far"},
        {0.7f, -0.7f, "the same to the left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Reposition({0, 0, 0});
        Frames(30);
        Vec2 aim = Vec2{c.x, c.y}.Normalized();
        std::optional<JumpPlanner::Landing> plan = JumpPlanner::Fly(LaunchNow(), aim);
        ASSERT_TRUE(plan.has_value()) << "the throw lands on the ground";
        Vec3 rest = ThrowAndRest(aim);
        EXPECT_NEAR(plan->feet.x, rest.x, 0.6f) << "touched down and slid on to " << rest.x;  // within a body's width
        EXPECT_NEAR(plan->feet.y, rest.y, 0.1f);
    }
}

TEST_F(JumpPlannerTest, ASawBeyondTheTouchdownInTheSlidesWayIsDeadly) {
    Vec2 aim = Vec2{-0.87f, -0.5f}.Normalized();
    std::optional<JumpPlanner::Landing> clear = JumpPlanner::Fly(LaunchNow(), aim);
    ASSERT_TRUE(clear.has_value());
    JumpPlanner::Launch l = LaunchNow();
    RecoilArc arc(l.feet, RecoilArc::LaunchVelocity(l.velocity, aim, l.recoil), l.gravity, l.recoil, l.step);
    do arc.Advance();
    while (arc.position().y > l.feet.y);
    float sawX = clear->feet.x - 0.5f;  // on the ground, short of where the slide ends
    ASSERT_GT(sawX - arc.position().x, 3.0f) << "the saw lies well past the touchdown";
    Saw({sawX, 0.8f, 0}, 0.8f);
    Frame();
    bool deadly = false;
    EXPECT_FALSE(JumpPlanner::Fly(LaunchNow(), aim, &deadly).has_value());
    EXPECT_TRUE(deadly);
}

// A platform low over the ground, its underside below the head: the feet slide under it, the
// body does not (the pocket under a challenge level's side platforms held the bot for an hour).
TEST_F(JumpPlannerTest, ALowPlatformsEdgeAtHeadHeightEndsTheSlide) {
    Vec2 aim = Vec2{-0.87f, -0.5f}.Normalized();
    JumpPlanner::Launch l = LaunchNow();
    RecoilArc arc(l.feet, RecoilArc::LaunchVelocity(l.velocity, aim, l.recoil), l.gravity, l.recoil, l.step);
    do arc.Advance();
    while (arc.position().y > l.feet.y);
    float edge = arc.position().x + 1.0f;  // on the slide, past the touchdown
    Box("LowPlatform", "PlayerPlatform", "Platform", {edge + 2, 1.25f, 0}, {4, 0.5f, 2});
    Frame();
    std::optional<JumpPlanner::Landing> plan = JumpPlanner::Fly(LaunchNow(), aim);
    ASSERT_TRUE(plan.has_value());
    EXPECT_LT(plan->feet.x, edge) << "the slide stops at the platform's edge";
    Vec3 rest = ThrowAndRest(aim);
    EXPECT_NEAR(plan->feet.x, rest.x, 0.6f) << "the body came to rest at " << rest.x;
}

TEST_F(JumpPlannerTest, FromWithinASawsReachOnlyTheWayIntoItIsDeadly) {
    Saw({2.3f, 0.8f, 0}, 0.8f);  // its edge 1.5 from the body's centre, nearer than the keep-away
    Frame();
    struct Case {
        float x, y;
        bool deadly;
        const char* what;
    };
    const Case cases[] = {
        {0.87f, -0.5f, false, "thrown up and away from the saw"},
        {0.5f, 0.87f, false, "pushed down into the ground, where it stands"},
        {-0.87f, -0.5f, true, "thrown into the saw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool deadly = !c.deadly;
        JumpPlanner::Fly(LaunchNow(), Vec2{c.x, c.y}.Normalized(), &deadly);
        EXPECT_EQ(deadly, c.deadly);
    }
    std::optional<JumpPlanner::Landing> away = JumpPlanner::Fly(LaunchNow(), Vec2{0.87f, -0.5f}.Normalized());
    ASSERT_TRUE(away.has_value());
    EXPECT_LT(away->feet.x, -1.0f) << "it lands clear of the saw";
}

}  // namespace
}  // namespace combat_test
