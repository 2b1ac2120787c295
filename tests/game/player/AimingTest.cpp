/*
 * Exercises the polar-coordinate helpers, the aiming input and the projectile arc. The aiming
 * tests send pointer and gamepad events through the engine's input queue, with a frame run per
 * event, and then read the aim state of `input` and the `shots` list. That list is filled by a
 * listener on the class-wide ShootPerformedAction, which is subscribed once the player has settled
 * and removed in TearDown. The math tests need no engine and call the helpers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CombatFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/player/guns/ProjectileMath.h"
#include "game/player/yMath.h"

namespace combat_test {
namespace {

struct PolarCase {
    Vec2 in;
    float r, angle;
};

TEST(yMathTest, CartesianToPolarCoversEveryQuadrantAndTheSpecialCases) {
    // Two components of sqrt(0.5) give a length of exactly one unit, so the diagonal cases share
    // the radius 1.
    const float d = std::sqrt(0.5f);
    // The expected angles do not follow one range: straight down is -90, while the diagonals below
    // the horizontal are 225 and 315. Code that compares angles has to allow for both forms.
    const PolarCase cases[] = {
        {{1, 0}, 1, 0},    {{0, 1}, 1, 90},    {{-1, 0}, 1, 180}, {{0, -1}, 1, -90}, {{0, -0.5f}, 0.5f, -90},
        {{d, -d}, 1, 315}, {{-d, -d}, 1, 225}, {{-d, d}, 1, 135}, {{0, 0}, 0, 0},
    };
    for (const PolarCase& c : cases) {
        Vec2 p = yMath::CartesianToPolar(c.in);
        EXPECT_NEAR(p.x, c.r, 1e-4f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(p.y, c.angle, 1e-3f) << c.in.x << "," << c.in.y;
    }
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(yMath::CartesianToPolar(Vec2{nan, 1}).y, 0) << "a component that is not a number gives angle 0";
}

TEST(yMathTest, PolarRoundTripAndToleranceRules) {
    // Straight down is left out because it comes back as -90, not 270. The other angles must
    // return in the 0 to 360 form, so 250 stays 250 and does not become -110.
    for (float angle : {0.0f, 45.0f, 135.0f, 250.0f, 315.0f}) {
        Vec2 v = yMath::PolarToCartesian(2, angle);
        Vec2 back = yMath::CartesianToPolar(v);
        EXPECT_NEAR(back.x, 2, 1e-4f);
        EXPECT_NEAR(back.y, angle, 1e-3f);
    }
    EXPECT_FALSE(yMath::Approximately(1.0f, 1.0f, -0.001f)) << "a negative tolerance is never met";
    EXPECT_FALSE(yMath::Approximately(Vec3{1, 1, 1}, Vec3{1, 1, 1}, -1));
    // Tolerance applies per component. The difference (0.1, -0.1, 0) is about 0.141 long and would
    // fail 0.1001 if distance were compared. The extra 0.0001 absorbs float rounding.
    EXPECT_TRUE(yMath::Approximately(Vec3{1, 1, 1}, Vec3{1.1f, 0.9f, 1}, 0.1001f));
    EXPECT_FALSE(yMath::Approximately(Vec3{1, 1, 1}, Vec3{1, 1, 1.2f}, 0.1f));
}

class AimingTest : public CombatTest {
protected:
    void SetUp() override {
        Ground();
        MakePool();
        MakePlayer();
        // Fires before any frame has run. The 30 frames after it pass half a second on the 60 Hz
        // virtual clock, and the listener is added last so that `shots` starts empty.
        player->ShootWrapper(0);  // nothing: too early after start (real time below MinShootInterval)
        Frames(30);
        token = InputManager::ShootPerformedAction.Add([this](float s) { shots.push_back(s); });
    }
    // The slot is static and outlives the test, while the lambda holds `this`. Left subscribed, it
    // would write into a destroyed fixture when a later test shoots.
    void TearDown() override { InputManager::ShootPerformedAction.Remove(token); }
    // One entry per raise, holding the value passed with it: 1 for a full aim, 0 for a release on
    // the pivot.
    std::vector<float> shots;
    SlotToken token = 0;
};

TEST_F(AimingTest, PressDragReleaseFiresOnceAlongArmToFinger) {
    // FromPivot normalises the direction and goes 300 pixels out, so the target lies about 212
    // pixels right of and above the pivot. Measured from the press point instead, the angle would
    // be about 22.5 degrees, which is how the 45 below tells the two apart.
    Vec2 target = FromPivot(1, 1);
    Press(FromPivot(-1, 0));
    EXPECT_TRUE(input->IsAiming());
    Drag(target);
    Drag(target);
    EXPECT_NEAR(input->AimingDirectionPolar().y, 45, 0.5f) << "measured from the pivot, wherever the press began";
    EXPECT_TRUE(shots.empty());
    Release(target);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0], 1, 1e-4f);
    EXPECT_FALSE(input->IsAiming());
    Frames(5);
    EXPECT_EQ(shots.size(), 1u) << "one shot per release";
    // Pool size minus free objects: 8 - 7 = 1 while the shot is still in flight.
    EXPECT_EQ(ActiveProjectiles(), 1);
}

// A controller, as its events come from the platform: the stick aims from the arm, and the
// release of a fire button shoots once; the mouse takes over with its next press.
TEST_F(AimingTest, AControllersStickAimsFromTheArmAndAFireButtonShootsOnRelease) {
    // Queues one gamepad event and runs a frame, so its effect is visible as soon as the call
    // returns.
    auto pad = [this](InputEvent::Type type, Vec2 stick = {}, GamepadButton b = GamepadButton::A) {
        InputEvent e;
        e.type = type;
        e.position = stick;
        e.gamepadButton = b;
        Input::Queue(e);
        Frame();
    };
    pad(InputEvent::Type::GamepadStick, {0, 0.5f});
    EXPECT_TRUE(input->IsAiming());
    EXPECT_NEAR(input->AimingDirectionPolar().y, 90, 0.5f) << "straight up, from the arm";
    Vec2 toPoint = input->currentPoint - PivotScreen();
    EXPECT_GT(toPoint.y, 0);
    EXPECT_NEAR(toPoint.x, 0, 2) << "the probe's point lies along the aim";
    pad(InputEvent::Type::GamepadStick, {-0.6f, 0.6f});
    // Centring the stick gives no direction, so the 135 degrees of the previous event must survive
    // it.
    pad(InputEvent::Type::GamepadStick, {0, 0});
    EXPECT_NEAR(input->AimingDirectionPolar().y, 135, 0.5f) << "the aim stays where the stick left it";
    pad(InputEvent::Type::GamepadButtonDown, {}, GamepadButton::RightTrigger);
    EXPECT_TRUE(shots.empty()) << "a shot goes on the release";
    pad(InputEvent::Type::GamepadButtonUp, {}, GamepadButton::RightTrigger);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0], 1, 1e-4f);
    EXPECT_FALSE(input->IsAiming());
    Frames(5);
    EXPECT_EQ(shots.size(), 1u) << "one shot per release";

    // A face button fires too; a mouse press in between gives the aim back to the finger.
    pad(InputEvent::Type::GamepadStick, {1, 0});
    Press(FromPivot(0, -1));
    Drag(FromPivot(0, -1));
    EXPECT_LT(input->AimingDirection().y, -0.9f) << "down, to the finger";
    Release(FromPivot(0, -1));
    ASSERT_EQ(shots.size(), 2u);
    Frames(40);  // past the shortest interval between shots
    pad(InputEvent::Type::GamepadButtonDown, {}, GamepadButton::A);
    pad(InputEvent::Type::GamepadButtonUp, {}, GamepadButton::A);
    EXPECT_EQ(shots.size(), 3u);
    // Zero degrees is where the stick was pushed before the mouse press. The finger's aim,
    // straight down, must not linger into the button's shot.
    EXPECT_NEAR(input->AimingDirectionPolar().y, 0, 0.5f);
}

TEST_F(AimingTest, ReleaseExactlyOnThePivotRaisesZero) {
    // A kinematic body keeps the pivot still, so the points computed for the press and the release
    // both match it exactly and the result can be compared with 0 without a tolerance.
    player->rb->SetIsKinematic(true);  // the resting body still jitters by a hair each step
    Frame();
    Press(PivotScreen());
    Release(PivotScreen());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], 0);
}

TEST_F(AimingTest, InhibitedOrWaitingForTheTutorialShotNothingFires) {
    input->Inhibit();
    Fire(FromPivot(1, 0));
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(input->IsAiming());

    input->SetListening();
    game->tutorialStep = GameManager::TutorialStep::jump_waitingForShot;
    Fire(FromPivot(1, 0));
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(input->IsAiming()) << "the release is ignored and the aim goes on";

    game->tutorialStep = GameManager::TutorialStep::end;
    Press(FromPivot(1, 0));
    Release(FromPivot(1, 0));
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(AimingTest, AnAimInterruptedByAPauseResumesAfterIt) {
    Press(FromPivot(0, 1));
    // The pause signal is raised directly between the press and the release, so the release
    // arrives while input is inhibited.
    KUI::KUIActions::PauseOpenAction.Raise();
    Release(FromPivot(0, 1));
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(input->IsAiming()) << "inhibiting keeps the status";
    KUI::KUIActions::PauseCloseAction.Raise();
    Press(FromPivot(0, 1));
    Release(FromPivot(0, 1));
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(AimingTest, UIButtonsNeverAimAndAReleaseOverThemFiresNothing) {
    // A button in the top-left corner of the screen (reference units match the pixels here).
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = engine.CreateObject("Pause", canvas);
    UIRect* r = o->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    // With both anchors at the bottom-left corner this is a screen position: 150 pixels from the
    // left edge and 1920 - 1770 = 150 from the top.
    r->anchoredPosition = {150, 1770};
    r->sizeDelta = {200, 200};
    o->AddComponent<UIImage>();
    o->AddComponent<Button>();
    Frame();
    const Vec2 button{150, 1770};

    Press(button);
    EXPECT_FALSE(input->IsAiming()) << "a press on a button does not aim";
    Release(button);
    EXPECT_TRUE(shots.empty());

    Press(FromPivot(1, 0));
    ASSERT_TRUE(input->IsAiming());
    // The aim starts off the UI and ends on it, so what counts for the shot is where the finger
    // lifts.
    Drag(button);
    Release(button);
    EXPECT_TRUE(shots.empty()) << "a release over the button fires nothing";
    EXPECT_TRUE(input->IsAiming());
    Press(FromPivot(1, 0));
    Release(FromPivot(1, 0));
    EXPECT_EQ(shots.size(), 1u) << "the next release away from the UI fires";
}

TEST_F(AimingTest, NoCentreNoAim) {
    input->center = nullptr;
    Press(FromPivot(1, 0));
    EXPECT_FALSE(input->IsAiming());
}

TEST_F(AimingTest, TheArmFollowsTheAimAndHoldsAfterTheShot) {
    Press(FromPivot(1, 0));
    Drag(FromPivot(1, 0));
    Frame();
    // Taken while aiming, then compared again three frames after the release to show that the arm
    // does not swing back.
    Vec3 aimed = player->RotatingArmPivot->transform().eulerAngles();
    EXPECT_NEAR(aimed.z, player->armAngleOffset, 0.5f) << "angle 0 + offset";
    Release(FromPivot(1, 0));
    Frames(3);
    EXPECT_NEAR(player->RotatingArmPivot->transform().eulerAngles().z, aimed.z, 0.5f);
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

TEST(ProjectileMathTest, ArcPointsFollowTheBallisticCurve) {
    // Four segments over a distance of 8 give five points, 2 units apart in x. The angle is in
    // radians.
    std::vector<Vec2> arc = ProjectileMath::ProjectileArcPoints(4, 10, 8, 9.81f, 45 * kDeg2Rad);
    ASSERT_EQ(arc.size(), 5u);
    EXPECT_EQ(arc[0], Vec2(0, 0));
    for (const Vec2& p : arc) {
        // Recovers the flight time from x, as horizontal speed is constant, so y can be checked
        // against the height formula at that time.
        float t = p.x / (std::cos(45 * kDeg2Rad) * 10);
        EXPECT_NEAR(p.y, std::sin(45 * kDeg2Rad) * 10 * t - 0.5f * 9.81f * t * t, 1e-4f);
    }
    EXPECT_NEAR(arc[4].x, 8, 1e-5f);
    // Worked out: 8 - 9.81 * 64 / 100 = 1.72.
    EXPECT_NEAR(arc[4].y, 8 - 9.81f * 64 / (2 * 100 * 0.5f), 1e-3f) << "x tan a - g x^2 / (2 v^2 cos^2 a)";
    EXPECT_TRUE(ProjectileMath::ProjectileArcPoints(-1, 10, 8, 9.81f, 0.5f).empty());
}

}  // namespace
}  // namespace combat_test
