#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

namespace physics_test {

namespace {

// Moves its object by hand each frame on real time, like a projectile.
struct Mover : Component {
    Vec3 velocity{};
    void OnUpdate() override { transform().Translate(velocity * Time::unscaledDeltaTime()); }
};

}  // namespace

// A small trigger crossing a thin wall in one frame reports it when continuous, at any
// frame rate and time scale; without the sweep the low frame rate shows the tunnelling.
TEST_F(PhysicsTest, FastMoverReportsWhatItCrossed) {
    struct Row {
        double fps;
        float timeScale;
        bool continuous;
        int begins;
    };
    const Row rows[] = {
        {10, 1, false, 0}, {10, 1, true, 1}, {4, 1, true, 1}, {60, 0.01f, true, 1}, {30, 0.01f, true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE("fps " + std::to_string(row.fps) + " scale " + std::to_string(row.timeScale) +
                     (row.continuous ? " continuous" : ""));
        engine.SetClock(std::make_unique<VirtualClock>(row.fps));
        Time::SetTimeScale(row.timeScale);
        Time::SetFixedDeltaTime(kStep * row.timeScale);
        SceneObject* wall = Object("wall", {5.05f, 0, 0});
        AddBox(wall, {0.1f, 2, 2});
        SceneObject* shot = Object("shot", {0, 0, 0});
        AddBody(shot, Kind::Kinematic);
        AddSphere(shot, 0.1f, true)->continuous = row.continuous;
        shot->AddComponent<Mover>()->velocity = {20, 0, 0};
        auto* probe = shot->AddComponent<Probe>();
        for (int i = 0; i < 200 && shot->transform().position().x < 12; ++i) Frames(1);
        Frames(2);
        EXPECT_EQ(probe->Of("wall").triggerBegin, row.begins);
        EXPECT_EQ(probe->Of("wall").triggerEnd, row.begins);
        Destroy(wall);
        Destroy(shot);
        Frames(1);
    }
}

// Slow motion scales the step with the time scale: a body falls the same distance in one
// second of game time either way.
TEST_F(PhysicsTest, FallInGameTimeDoesNotDependOnTimeScale) {
    float fallen[2];
    for (int run = 0; run < 2; ++run) {
        float scale = run == 0 ? 1.0f : 0.1f;
        Time::SetTimeScale(scale);
        Time::SetFixedDeltaTime(kStep * scale);
        SceneObject* ball = Object("ball", {float(run) * 10, 100, 0});
        AddBody(ball, Kind::Dynamic);
        AddSphere(ball, 0.5f);
        double start = Time::State().fixedTime;
        float y0 = ball->transform().position().y;
        while (Time::State().fixedTime - start < 1.0 - 1e-6) Frames(1);
        fallen[run] = y0 - ball->transform().position().y;
    }
    constexpr float kFreeFall = 0.5f * 9.81f;
    EXPECT_NEAR(fallen[0], kFreeFall, 0.1f);
    EXPECT_NEAR(fallen[1], kFreeFall, 0.1f);
    EXPECT_NEAR(fallen[0], fallen[1], 0.1f);
}

TEST_F(PhysicsTest, KinematicMoveDrivesItsTransformAndCarriesWhatIsOnIt) {
    SceneObject* lift = Object("lift", {0, 0, 0});
    auto* rb = AddBody(lift, Kind::Kinematic);
    AddBox(lift, {4, 0.5f, 4});
    SceneObject* crate = Object("crate", {0, 0.75f, 0});
    AddBody(crate, Kind::Dynamic);
    AddBox(crate, {1, 1, 1});
    Frames(10);
    for (int i = 1; i <= 60; ++i) {
        rb->MovePosition({0, 0.02f * float(i), 0});
        Frames(1);
    }
    EXPECT_NEAR(lift->transform().position().y, 1.2f, 1e-4f) << "the pose is written back after the step";
    EXPECT_NEAR(crate->transform().position().y, 1.95f, 0.06f) << "the crate rides up with the lift";
}

TEST_F(PhysicsTest, ForceModesAndConstraints) {
    struct Row {
        ForceMode mode;
        float mass;
        Vec3 push;
        float expectedSpeed;  // after one step, no gravity
    };
    const Row rows[] = {{ForceMode::Impulse, 2, {4, 0, 0}, 2},
                        {ForceMode::VelocityChange, 2, {4, 0, 0}, 4},
                        {ForceMode::Force, 2, {120, 0, 0}, 1},
                        {ForceMode::Acceleration, 2, {60, 0, 0}, 1}};
    for (const Row& row : rows) {
        SceneObject* o = Object("o", {0, 0, 0});
        auto* rb = AddBody(o, Kind::Dynamic, false);
        rb->SetMass(row.mass);
        rb->SetAngularDrag(0);
        AddSphere(o, 0.5f);
        rb->AddForce(row.push, row.mode);  // before the body is in the world: kept for it
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, row.expectedSpeed, 1e-3f) << int(row.mode);
        Destroy(o);
        Frames(1);
    }
    SceneObject* c = Object("character", {0, 5, 0});
    auto* rb = AddBody(c, Kind::Dynamic);
    rb->SetConstraints(RigidBody::FreezePositionZ | RigidBody::FreezeRotation);
    c->AddComponent<CapsuleCollider>();
    Frames(1);
    rb->AddForce({3, 0, 7}, ForceMode::VelocityChange);
    rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Frames(30);
    EXPECT_NEAR(c->transform().position().z, 0, 1e-5f);
    EXPECT_GT(c->transform().position().x, 1.0f);
    EXPECT_NEAR(Angle(c->transform().rotation(), Quat::Identity()), 0, 1e-3f);
}

namespace {

// A little pile of boxes and balls from seeded random positions; returns every pose.
std::vector<float> RunPile() {
    Engine engine;
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Random::Seed(7);
    SceneObject* ground = engine.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = engine.CreateObject("b");
        o->transform().SetPosition({Random::Range(-1.0f, 1.0f), 1.0f + float(i) * 0.6f, Random::Range(-1.0f, 1.0f)});
        o->transform().SetRotation(Quat::Euler(Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0));
        o->AddComponent<RigidBody>();
        if (i % 2)
            o->AddComponent<SphereCollider>();
        else
            o->AddComponent<BoxCollider>();
        bodies.push_back(o);
    }
    engine.RunFrames(240);
    std::vector<float> poses;
    for (SceneObject* o : bodies) {
        Vec3 p = o->transform().position();
        Quat q = o->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

}  // namespace

TEST(PhysicsDeterminism, IdenticalRunsGiveIdenticalPoses) {
    std::vector<float> a = RunPile();
    std::vector<float> b = RunPile();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
    float spread = 0;
    for (size_t i = 1; i < a.size(); i += 7) spread = std::max(spread, a[i]);
    EXPECT_LT(spread, 12.0f) << "the pile settled (the run did simulate)";
}

// Pooled objects deactivated and re-activated over and over neither leak pairs nor reach
// the heap once warm, and still collide after each re-use.
TEST_F(PhysicsTest, PooledBodiesAreReusedWithoutHeapTraffic) {
    auto* groundProbe = Ground()->AddComponent<Probe>();
    std::vector<SceneObject*> pool;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = Object("shell", {float(i) * 0.8f - 8, 1, 0});
        AddBody(o, Kind::Dynamic);
        AddBox(o, {0.2f, 0.2f, 0.2f});
        o->AddComponent<Probe>();
        pool.push_back(o);
    }
    auto cycle = [&](int round) {
        for (SceneObject* o : pool) o->SetActive(false);
        Frames(2);
        for (size_t i = 0; i < pool.size(); ++i) {
            pool[i]->SetActive(true);
            pool[i]->transform().SetPosition({float(i) * 0.8f - 8, 1.0f + 0.1f * float(round % 3), 0});
        }
        Frames(40);
    };
    for (int round = 0; round < 5; ++round) cycle(round);  // warm-up
    uint64_t refills = PhysicsWorld::BackendHeapRefillCount();
    for (int round = 0; round < 20; ++round) cycle(round);
    if (PhysicsWorld::BackendPooling()) {  // sanitizer builds send every block to the heap
        EXPECT_EQ(PhysicsWorld::BackendHeapRefillCount(), refills);
    }
    for (SceneObject* o : pool) {
        EXPECT_NEAR(o->transform().position().y, 0.1f, 0.02f);
        // Its own probe is disabled with it, so it hears the begins only.
        EXPECT_EQ(o->Get<Probe>()->Of("ground"), (Counts{0, 0, 25, 0}));
    }
    EXPECT_EQ(groundProbe->Of("shell"), (Counts{0, 0, 25 * 20, 24 * 20}));
}

}  // namespace physics_test
