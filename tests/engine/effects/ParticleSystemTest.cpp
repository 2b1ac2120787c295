/*
 * Checks particle systems, trails and lines by running the engine a known number of frames, 60 to
 * the second, and comparing counts, bounds and generated vertices with values worked out by hand.
 * Effects are mostly set up on inactive objects and then activated, so that their settings are in
 * place when they start. The later tests cover repeatable randomness, a steady state without heap
 * allocations, and the evaluation of curves and gradients.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the engine's virtual clock

// Tests call Make, change the settings, then call Activate, and only then run frames. Settings
// such as playOnAwake and a burst at time 0 matter at the moment of activation, so they must be
// set before it.
class Particles : public ::testing::Test {
protected:
    // A system configured while its object is inactive, as a template instance would be.
    ParticleSystem* Make(bool playOnAwake = true) {
        SceneObject* o = CreateObject("fx");
        o->SetActive(false);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = playOnAwake;
        ps->main.startLifetime = 1.0f;
        // With no steady rate, particles come only from what a test adds: bursts, a rate of its
        // own or Emit.
        ps->emission.rateOverTime = 0;
        pending.push_back(o);
        return ps;
    }
    // Wakes the objects made so far in the order they were made, then forgets them, so systems
    // made later can be activated separately.
    void Activate() {
        for (SceneObject* o : pending) o->SetActive(true);
        pending.clear();
    }
    void Frames(int n) { engine.RunFrames(n); }
    Engine engine;
    std::vector<SceneObject*> pending;
};

TEST_F(Particles, BurstsFireAtTheirTimesAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->main.duration = 2;
    ps->main.loop = false;
    // A burst is its time, least and greatest count, number of cycles and the interval between
    // cycles. Equal counts take chance out of the result.
    ps->emission.bursts = {{0.0f, 10, 10, 1, 0.01f}, {0.5f, 5, 5, 1, 0.01f}};
    Activate();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10) << "a burst at 0 fires as the system starts";
    Frames(29);  // 0.483 s
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(2);  // 0.517 s
    EXPECT_EQ(ps->particleCount(), 15);
    Frames(30);  // 1.017 s: the first ten are past their one-second life
    EXPECT_EQ(ps->particleCount(), 5);
    // The five from 0.5 s died at about 1.5 s.
    Frames(40);  // 1.683 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "still inside its 2 s cycle";
    Frames(30);  // 2.183 s
    // After 131 frames the 2 s cycle is over, and as it doesn't loop, no new one begins.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot with no particles left has stopped";
}

TEST_F(Particles, LoopingRefiresBurstsAndRateIsSteady) {
    ParticleSystem* loop = Make();
    loop->main.duration = 0.5f;
    loop->main.startLifetime = 10;
    loop->emission.bursts = {{0.0f, 3, 3, 2, 0.05f}};  // three at 0 and three at 0.05 s
    ParticleSystem* rate = Make();
    rate->main.startLifetime = 10;
    rate->emission.rateOverTime = 30;
    Activate();
    // Each cycle fires at its start and 0.05 s later. The last volley is due at 1.05 s, just
    // inside 1.067 s, so there are three cycles of two volleys with three particles each. The
    // lifetime of 10 s keeps them all alive to be counted.
    Frames(64);  // 1.067 s: cycles began at 0, 0.5 and 1.0 s
    EXPECT_EQ(loop->particleCount(), 3 * 6);
    // 30 per second over 1.067 s is 32; one either way allows for the fraction of a particle
    // carried between frames.
    EXPECT_NEAR(rate->particleCount(), 32, 1);
}

TEST_F(Particles, PoolCapAndStopAndClear) {
    ParticleSystem* ps = Make();
    ps->main.maxParticles = 50;
    ps->main.startLifetime = 5;
    // Half a second at this rate would be 500 particles, ten times the cap, and none dies of age
    // within the test.
    ps->emission.rateOverTime = 1000;
    Activate();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Stop();
    // An explicit Stop ends playing at once, even with 50 particles alive; a one-shot that runs
    // out, by contrast, counts as playing until its last particle is gone.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 50) << "stopped: no new ones, the old ones live on";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // At 1000 per second one frame is due about 16 particles, so a single frame is enough to see
    // emission resume.
    Frames(1);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeAndChildren) {
    ParticleSystem* parent = Make(false);
    parent->emission.bursts = {{0.0f, 4, 4, 1, 0.01f}};
    // Created under an inactive parent, so the child wakes along with it in Activate and needs no
    // entry of its own in pending.
    SceneObject* child = CreateObject("spark", parent->sceneObject());
    ParticleSystem* sub = child->AddComponent<ParticleSystem>();
    sub->main.playOnAwake = false;
    sub->emission.rateOverTime = 0;
    sub->emission.bursts = {{0.0f, 2, 2, 1, 0.01f}};
    Activate();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount() + sub->particleCount(), 0);
    parent->Play();
    // Bursts at time 0 fire inside Play, before any frame runs.
    EXPECT_EQ(parent->particleCount(), 4);
    EXPECT_EQ(sub->particleCount(), 2) << "Play reaches the systems below";
    parent->Clear();
    EXPECT_EQ(sub->particleCount(), 0);
}

TEST_F(Particles, GravityAndSimulationSpace) {
    ParticleSystem* world = Make(false);
    ParticleSystem* local = Make(false);
    for (ParticleSystem* ps : {world, local}) {
        // With no speed and no shape, each particle starts at its object's origin and only gravity
        // can move it.
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 10;
        ps->shape.enabled = false;
    }
    world->main.simulationSpace = SimulationSpace::World;
    world->main.gravityModifier = 1;
    Activate();
    // Emit adds particles to a system that was never played.
    world->Emit(1);
    local->Emit(1);
    Frames(60);
    // One second of fall under 9.81 units/s^2 (stepped, so a little more than 4.905).
    EXPECT_NEAR(world->particles()[0].position.y, -4.905f, 0.1f);
    world->transform().SetPosition({10, 0, 0});
    local->transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-4f) << "world-space particles stay put";
    // The bounds are in world space: a local particle at 0 on an object at x = 10 gives a centre
    // of 10.
    EXPECT_NEAR(local->bounds().center.x, 10, 1e-4f) << "local-space particles move with the object";
    EXPECT_NEAR(world->bounds().center.x, 0, 1e-4f);
}

// Runs the same scene twice from one seed. Random speeds and spawn points on a sphere make the
// result depend on the order in which random numbers are drawn.
TEST(ParticlesSeeded, SameSeedSameParticles) {
    auto positions = [] {
        // Seeded inside the lambda, so the second run doesn't carry on from where the first left
        // the generator.
        Random::Seed(42);
        Engine engine;  // a fresh run
        SceneObject* o = CreateObject("fx");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main.startSpeed = {1, 5};
        ps->shape.shape = ParticleSystem::Shape::Sphere;
        ps->emission.rateOverTime = 20;
        o->SetActive(true);
        engine.RunFrames(30);
        std::vector<float> out;
        // Folds a position into one number; the different weights make a swap of two axes show up
        // as well.
        for (const auto& p : ps->particles()) out.push_back(p.position.x + p.position.y * 3 + p.position.z * 7);
        return out;
    };
    std::vector<float> a = positions(), b = positions();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    // Exact float equality on purpose: the runs must match bit for bit, not just closely.
    EXPECT_EQ(a, b);
}

TEST_F(Particles, BillboardsFaceTheViewWithSizeAndColourOverLife) {
    ParticleSystem* ps = Make(false);
    ps->main.startSpeed = 0;
    ps->main.startSize = 2;
    ps->main.startLifetime = 1;
    ps->main.startColor = Color{1, 0.5f, 0, 1};
    ps->shape.enabled = false;
    ps->sizeOverLifetime = {true, Curve::Linear(1, 0)};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.alphaKeys = {{0, 1}, {1, 0}};
    Activate();
    ps->Emit(1);
    // A quarter of the one-second life, so size and alpha, both falling from 1 to 0, stand at
    // 0.75.
    ps->Simulate(0.25f);
    // Position, right, up and forward: a camera at z = -10 looking along +z, so a quad that faces
    // it lies in the plane z = 0.
    ViewInfo view{{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<EffectVertex> v;
    ps->AppendGeometry(view, v);
    // One particle is one quad, written as two separate triangles of three vertices.
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const EffectVertex& e : v) {
        minX = std::min(minX, e.position.x);
        maxX = std::max(maxX, e.position.x);
        EXPECT_NEAR(e.position.z, 0, 1e-5f) << "in the plane facing the view";
        EXPECT_NEAR(e.color.a, 0.75f, 1e-4f);
        // Green stays at the start colour's 0.5, since only alpha keys were set on the gradient.
        EXPECT_NEAR(e.color.g, 0.5f, 1e-4f);
    }
    // The start size of 2 times 0.75 gives a quad 1.5 wide.
    EXPECT_NEAR(maxX - minX, 2 * 0.75f, 1e-4f);
}

TEST(Trail, PointsFollowTheObjectAndExpire) {
    Engine engine;
    SceneObject* o = CreateObject("bullet");
    TrailRenderer* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Sets the position before each frame, because the trail samples the object while the frame
    // runs.
    auto step = [&](Vec3 p, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            o->transform().SetPosition(p);
            engine.RunFrame();
        }
    };
    step({0, 0, 0});
    step({0.05f, 0, 0});  // too close to drop a point
    EXPECT_EQ(trail->positionCount(), 1);
    for (int i = 1; i <= 10; ++i) step({float(i), 0, 0});
    // The first point at 0 plus one for each of the ten steps of 1 unit; the move of 0.05 is below
    // the minimum distance of 0.1 and adds none.
    EXPECT_EQ(trail->positionCount(), 11);
    EXPECT_EQ(trail->GetPosition(0), (Vec3{0, 0, 0}));
    // The bounds include the ribbon's thickness, half the width beyond the last point.
    EXPECT_NEAR(trail->bounds().max().x, 10 + trail->widthMultiplier * 0.5f, 1e-4f);
    // Switched off before the jump to 20, so the jump adds no point and the old ones can only
    // expire.
    trail->emitting = false;
    step({20, 0, 0}, 25);  // 0.42 s: the old points are past their 0.5 s
    // The points dropped at x = 6 to 10 are now 29 to 25 frames old. The one at 5 has reached 30
    // frames, exactly 0.5 s, and is gone.
    EXPECT_EQ(trail->positionCount(), 5) << "points of the last 0.5 s remain";
    step({20, 0, 0}, 10);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    step({0, 0, 0});
    // Gives the trail a segment to draw, so that the empty geometry after Clear means something.
    step({5, 0, 0});
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    std::vector<EffectVertex> v;
    trail->AppendGeometry({{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, v);
    EXPECT_TRUE(v.empty()) << "a cleared trail draws no streak back";
}

TEST(Trail, PoolIsBounded) {
    Engine engine;
    SceneObject* o = CreateObject("t");
    TrailRenderer* trail = o->AddComponent<TrailRenderer>();
    trail->maxPoints = 8;
    for (int i = 0; i < 20; ++i) {
        o->transform().SetPosition({float(i), 0, 0});
        engine.RunFrame();
    }
    EXPECT_EQ(trail->positionCount(), 8);
    // Twenty points were dropped, at x = 0 to 19; the last eight start at 12.
    EXPECT_EQ(trail->GetPosition(0).x, 12) << "the oldest went first";
}

TEST(Line, RibbonFacesTheViewInWorldOrLocalSpace) {
    Engine engine;
    SceneObject* o = CreateObject("line");
    o->transform().SetPosition({0, 5, 0});
    LineRenderer* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    line->startWidth = 1;
    line->endWidth = 0.5f;
    line->startColor = Color{1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 1};
    // In world space the positions are taken as they are, and the object's height of 5 has no
    // effect.
    EXPECT_NEAR(line->bounds().center.y, 0, 1e-5f);
    line->useWorldSpace = false;
    EXPECT_NEAR(line->bounds().center.y, 5, 1e-5f);
    std::vector<EffectVertex> v;
    line->AppendGeometry({{2, 5, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, v);
    ASSERT_EQ(v.size(), 6u);
    float maxUp = 0;
    for (const EffectVertex& e : v) {
        EXPECT_NEAR(e.position.z, 0, 0.05f) << "spread across the view, not along it";
        float across = std::fabs(e.position.y - 5);
        // The ribbon reaches half its width to each side: 0.5 at the start and 0.25 at the end.
        // The line runs from x = 0 to 4, so x < 2 picks out the start's vertices.
        EXPECT_NEAR(across, e.position.x < 2 ? 0.5f : 0.25f, 0.02f);
        maxUp = std::max(maxUp, across);
        EXPECT_EQ(e.color, e.position.x < 2 ? (Color{1, 0, 0, 1}) : (Color{0, 0, 1, 1}));
    }
}

// Once buffers have grown to their working size, simulating and drawing must not touch the heap.
// First it makes sure that the counter can see allocations at all, since otherwise a count of 0
// would be meaningless.
TEST(Effects, NoAllocationOnceWarm) {
    ASSERT_TRUE(kbtest::AllocationCounter::Works()) << "another operator new replacement hides allocations";
    Engine engine;
    SceneObject* root = CreateObject("root");
    root->SetActive(false);
    auto* ps = root->AddComponent<ParticleSystem>();
    // Random lifetimes and burst sizes vary the number of live particles, so the buffers are
    // tested under a changing load.
    ps->main.startLifetime = {0.2f, 0.6f};
    ps->emission.rateOverTime = 200;
    ps->emission.bursts = {{0.1f, 20, 40, 1, 0.01f}};
    ps->main.duration = 0.5f;
    ps->sizeOverLifetime = {true, Curve::Linear(1, 0)};
    ps->colorOverLifetime = {true, Gradient::Between(Color::White(), Color::Clear())};
    auto* trail = CreateObject("trail", root)->AddComponent<TrailRenderer>();
    auto* line = CreateObject("line", root)->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    root->SetActive(true);
    std::vector<EffectVertex> geometry;
    // The test's own vector mustn't grow while counting; clear() in each frame keeps this
    // capacity.
    geometry.reserve(20000);
    ViewInfo view{{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto frame = [&](int i) {
        // Moves the object on every frame, so the trail keeps dropping and expiring points.
        trail->transform().SetPosition({std::sin(float(i) * 0.2f) * 3, float(i % 7), 0});
        engine.RunFrame();
        geometry.clear();
        ps->AppendGeometry(view, geometry);
        trail->AppendGeometry(view, geometry);
        line->AppendGeometry(view, geometry);
        (void)ps->bounds();
        (void)trail->bounds();
    };
    for (int i = 0; i < 120; ++i) frame(i);  // warm-up: pools and scratch reach their size
    // Created only after the warm-up, so the allocations made while buffers grew are left out. The
    // 240 frames that follow are 4 s, or eight cycles of the system.
    kbtest::AllocationCounter counter;
    for (int i = 120; i < 360; ++i) frame(i);
    EXPECT_EQ(counter.count(), 0u);
    // Guards against a count of 0 just because nothing was being simulated.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_GT(trail->positionCount(), 1);
}

}  // namespace

namespace {

TEST(CurveAndGradient, HoldEndValuesAndInterpolateBetweenKeys) {
    Curve c;
    c.keys = {{0.25f, 2}, {0.75f, 4}};
    // Pairs of time and expected value: before the first key and after the last the end values
    // hold, and 0.5, midway between the keys, gives 3.
    const std::pair<float, float> curveCases[] = {{-1, 2}, {0, 2}, {0.5f, 3}, {0.75f, 4}, {2, 4}};
    for (auto [t, v] : curveCases) EXPECT_FLOAT_EQ(c.Evaluate(t), v) << t;
    EXPECT_FLOAT_EQ(Curve::Constant(0.3f).Evaluate(0.9f), 0.3f);
    Gradient g = Gradient::Between(Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f});
    EXPECT_EQ(g.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.75f}));
    g.alphaKeys = {{0, 0}, {1, 1}};
    // Without alpha keys, the colours' alpha at 0.25 would be 0.875, so 0.25 can only come from
    // the new keys.
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.25f) << "alpha keys override the colour keys' alpha";
    // A gradient without any keys counts as white, which leaves a colour multiplied by it
    // unchanged.
    EXPECT_EQ(Gradient{}.Evaluate(0.4f), Color::White());
}

}  // namespace
