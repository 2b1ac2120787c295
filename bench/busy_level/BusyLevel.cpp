// The physics busy-level workload: a side-on level with a ground, walls, 24 platforms, 12
// kinematic enemies (4 patrolling), a dynamic player pushed about at random, pooled
// projectiles (kinematic triggers moved by hand) and pooled shells (small dynamic boxes),
// a ray and a sphere overlap every step, and barrels counting the player's contacts. Built
// through the engine's public API and driven by Engine::RunFrame on the virtual clock,
// 20,000 fixed steps of 1/60 s, headless. Prints `name: value` lines at the end.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

// ------------------------------------------------------------------ allocation counting

namespace {
// Off while the level is built and warmed up; main turns it on for the measured steps only, so the
// counts describe the steady state.
bool gCounting = false;
uint64_t gAllocations = 0;
uint64_t gActivationAllocations = 0;  // made inside SceneObject::SetActive (the engine core)

void* Allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (gCounting) ++gAllocations;
    std::size_t a = std::size_t(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 40 bytes
    // aligned to 32 become 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Replacing the global operators sends the program's ordinary new expressions, the engine's
// included, through the counter. Direct malloc calls are not counted. Both helpers return memory
// that free accepts, so each form of delete below can release it the same way.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr int kDefaultSteps = 20000;
constexpr int kWarmUpSteps = 2000;
constexpr float kStep = 1.0f / 60.0f;

constexpr int kPlatformColumns = 6;
constexpr float kPlatformX[kPlatformColumns] = {-25, -15, -5, 5, 15, 25};
constexpr float kPlatformY[4] = {3, 7, 11, 15};
// Six columns times the four heights of kPlatformY; a larger count would index past that array.
constexpr int kPlatformCount = 24;
constexpr int kEnemyCount = 12;
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;
constexpr float kPatrolSpeed = 1.5f;
// At 1.5 units/s a leg of 120 steps covers 3 units, so a patroller swings between about its
// starting x and 3 units to the right.
constexpr int kPatrolReverseSteps = 120;  // 2 s
constexpr float kPlayerKick = 9.0f;
constexpr float kPlayerMaxSpeed = 9.0f;
constexpr int kKickEverySteps = 30;
constexpr int kShotEverySteps = 10;
// Both pools are rings, so with a shot every 10 steps a slot comes round again after 600 steps. A
// projectile flies at most about 180 steps (60 units at 20 per second, at time scale 1) and a
// shell lives 120, so slots are normally idle again by then.
constexpr int kPoolSize = 60;
constexpr float kProjectileRadius = 0.1f;
constexpr float kProjectileSpeed = 20.0f;
constexpr float kProjectileRange = 60.0f;
constexpr float kMuzzleOffset = 0.8f;  // outside the shooter's capsule
constexpr int kShellLifeSteps = 120;   // 2 s
constexpr float kShellSpin = 10.0f;
constexpr float kRayLength = 100.0f;
constexpr float kFeetProbeRadius = 0.25f;
constexpr int kFeetBufferSize = 8;
constexpr float kBarrelX[6] = {-20, -12, -4, 4, 12, 20};

// The values after kPlayer run on from 8 to kShell = 14. They serve as bit positions in the query
// masks, and SetUpLayers names them in this same order.
enum Layer { kDefault = 0, kPlayer = 8, kEnemy, kPlatform, kGround, kPlayerProjectile, kEnemyProjectile, kShell };

// These totals cover the whole run: unlike the allocation counts, they are not reset after the
// warm-up.
struct Counters {
    long shots = 0, enemyHits = 0, staticHits = 0, rayHits = 0, feetOverlaps = 0, barrelContacts = 0;
} gCount;

SceneObject* gPlayer = nullptr;

// Pool take and return; counts what the engine core allocates for it on its own.
void SetActive(SceneObject* o, bool active) {
    // While gCounting is off gAllocations stands still, so the difference adds nothing during the
    // warm-up.
    uint64_t before = gAllocations;
    o->SetActive(active);
    gActivationAllocations += gAllocations - before;
}

struct Projectile : Component {
    Vec3 direction{};
    float travelled = 0;
    void OnPhysicsStep() override {
        // Dividing by the time scale keeps the flight speed the same in unscaled time: a step
        // covers 0.333 units at scale 1 and 0.667 at 0.5. The lower bound avoids dividing by zero.
        float d = kProjectileSpeed * Time::fixedDeltaTime() / std::max(Time::timeScale(), 1e-6f);
        transform().Translate(direction * d);
        travelled += d;
        if (travelled >= kProjectileRange) SetActive(sceneObject(), false);
    }
    void OnTriggerBegin(Collider& other) override {
        int layer = other.sceneObject()->layer();
        // An enemy carries a solid and a trigger capsule of the same size; counting only the
        // trigger keeps one hit from being counted twice. The projectile's own layer is not looked
        // at, so shots from both sides count.
        if (layer == kEnemy && other.isTrigger()) {
            ++gCount.enemyHits;
        } else if (layer == kPlatform || layer == kGround) {
            ++gCount.staticHits;
        } else {
            return;  // the player, walls, solid capsules: flies on
        }
        SetActive(sceneObject(), false);
    }
};

struct Shell : Component {
    // Eject sets this on every take from the pool. With 120 the shell switches itself off in its
    // 120th step.
    int stepsLeft = 0;
    void OnPhysicsStep() override {
        if (--stepsLeft <= 0) SetActive(sceneObject(), false);
    }
};

struct Patrol : Component {
    // BuildLevel must set this before the first step, since OnPhysicsStep uses it unchecked.
    RigidBody* body = nullptr;
    float direction = 1;
    int steps = 0;
    void OnPhysicsStep() override {
        // The turn comes before the move, so the 120th step already goes back.
        if (++steps % kPatrolReverseSteps == 0) direction = -direction;
        body->MovePosition(body->position() + Vec3{direction * kPatrolSpeed * Time::fixedDeltaTime(), 0, 0});
    }
};

struct Barrel : Component {
    void OnContactBegin(const Contact& c) override {
        if (c.collider->sceneObject() == gPlayer) ++gCount.barrelContacts;
    }
};

// The level's clock: kicks the player, caps its speed, probes, and fires every few steps.
struct Director : Component {
    // The player, the enemies and both pools are filled in by BuildLevel after this component is
    // created; the step code expects them to be there.
    RigidBody* player = nullptr;
    std::vector<SceneObject*> enemies;
    std::vector<SceneObject*> projectiles, shells;
    // Direction of the latest kick. The ray is cast along it on every step, so it sweeps a new
    // line only when the player is kicked.
    Vec3 d{1, 0, 0};
    int step = 0, nextEnemy = 0, nextProjectile = 0, nextShell = 0;
    bool fromPlayer = true;
    Collider* feet[kFeetBufferSize] = {};

    void OnPhysicsStep() override {
        // Capping here caps the result of the previous step, before the next one.
        Vec3 v = player->velocity();
        if (v.Length() > kPlayerMaxSpeed) player->SetVelocity(v.Normalized() * kPlayerMaxSpeed);
        // Step 0 kicks too. The velocity change points away from d, like a recoil, and comes after
        // the cap: a player already moving at 9 against d is set to 18 until the next step caps
        // it.
        if (step % kKickEverySteps == 0) {
            float angle = Random::Range(0.0f, 2 * kPi);
            d = {std::cos(angle), std::sin(angle), 0};
            player->SetVelocity(player->velocity() - d * kPlayerKick);
        }
        Vec3 centre = player->transform().position();
        RaycastHit hit;
        // Walls and barrels are on kDefault and so do not stop the ray. Ignoring triggers leaves
        // the enemies' solid capsules as the ones it can hit.
        uint32_t rayMask = (1u << kPlatform) | (1u << kGround) | (1u << kEnemy);
        if (Physics::Raycast(centre, d, kRayLength, hit, rayMask, QueryTriggers::Ignore)) ++gCount.rayHits;
        uint32_t feetMask = (1u << kPlatform) | (1u << kGround);
        // The capsule is 2 high, so its lowest point is 1 below the centre; the probe reaches
        // another 0.25 below that. The fixed buffer in feet is reused on every step.
        Vec3 foot = centre - Vec3{0, kCapsuleHeight * 0.5f, 0};
        gCount.feetOverlaps += Physics::OverlapSphere(foot, kFeetProbeRadius, feet, kFeetBufferSize, feetMask);
        if (step % kShotEverySteps == 0) Fire();
        ++step;
    }

    // Compares squared distances, which order the same way without a square root; on a tie the
    // earlier enemy stays. An empty list gives null, which Fire would dereference, so the level
    // needs at least one enemy.
    SceneObject* NearestEnemy(const Vec3& from) const {
        SceneObject* best = nullptr;
        float bestDist = 1e30f;
        for (SceneObject* e : enemies) {
            float dist = (e->transform().position() - from).SqrLength();
            if (dist < bestDist) bestDist = dist, best = e;
        }
        return best;
    }

    // The player and the enemies take turns: the player fires at steps 0, 20, 40 and an enemy at
    // 10, 30, 50. The enemies go round in order, so each of the twelve fires once in 240 steps.
    void Fire() {
        Vec3 playerPos = player->transform().position();
        Vec3 from, to;
        int layer;
        if (fromPlayer) {
            from = playerPos;
            to = NearestEnemy(playerPos)->transform().position();
            layer = kPlayerProjectile;
        } else {
            from = enemies[size_t(nextEnemy)]->transform().position();
            nextEnemy = (nextEnemy + 1) % kEnemyCount;
            to = playerPos;
            layer = kEnemyProjectile;
        }
        fromPlayer = !fromPlayer;
        Vec3 dir = (to - from).Normalized();
        // With shooter and target at the same point there is no direction to normalize, and a zero
        // one would leave the projectile hanging without using up its range.
        if (dir.SqrLength() == 0) dir = {1, 0, 0};
        SceneObject* p = projectiles[size_t(nextProjectile)];
        nextProjectile = (nextProjectile + 1) % kPoolSize;
        if (p->activeSelf()) SetActive(p, false);  // the oldest is recalled when the pool runs dry
        // Set while the object is inactive, so it is already on the shooter's layer when it
        // becomes active.
        p->SetLayer(layer);
        SetActive(p, true);
        p->transform().SetPosition(from + dir * kMuzzleOffset);
        auto* proj = p->Get<Projectile>();
        proj->direction = dir;
        // A reused projectile keeps its old fields; a distance left over from a full flight would
        // end the new one in its first step.
        proj->travelled = 0;
        ++gCount.shots;
        Eject(from);
    }

    void Eject(const Vec3& at) {
        SceneObject* s = shells[size_t(nextShell)];
        nextShell = (nextShell + 1) % kPoolSize;
        if (s->activeSelf()) SetActive(s, false);
        SetActive(s, true);
        // The last use left the shell tumbled, so its rotation is reset along with its position.
        s->transform().SetPositionAndRotation(at, Quat::Identity());
        s->Get<Shell>()->stepsLeft = kShellLifeSteps;
        // Throws the shell left, up and towards +z: the upward part is 1 to 2 times m, so between
        // 2 and 6 units/s. The draws share one seeded sequence with the kicks; adding, removing or
        // reordering one changes the rest of the run.
        float a = Random::Range(-1.0f, 0.0f), b = Random::Range(1.0f, 2.0f), c = Random::Range(0.0f, 1.0f);
        float m = Random::Range(2.0f, 3.0f);
        auto* rb = s->Get<RigidBody>();
        // VelocityChange acts independently of mass, so the shell's 0.05 does not scale the throw.
        rb->AddForce({a * m, b * m, c * m}, ForceMode::VelocityChange);
        Vec3 spin{Random::Range(-kShellSpin, kShellSpin), Random::Range(-kShellSpin, kShellSpin),
                  Random::Range(-kShellSpin, kShellSpin)};
        rb->AddTorque(spin, ForceMode::VelocityChange);
    }
};

SceneObject* StaticBox(const char* name, const Vec3& centre, const Vec3& size, int layer) {
    SceneObject* o = CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

CapsuleCollider* AddCapsule(SceneObject* o, bool trigger) {
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(kCapsuleRadius);
    c->SetHeight(kCapsuleHeight);
    c->SetIsTrigger(trigger);
    return c;
}

void SetUpLayers(ProjectSettings& p) {
    const char* names[] = {"Player", "Enemy", "Platform", "Ground", "PlayerProjectile", "EnemyProjectile", "Shell"};
    // Names go by position: i = 0 fills layer 8 and i = 6 layer 14, so the list must keep the
    // order of the enum.
    for (int i = 0; i < 7; ++i) p.layers[size_t(kPlayer + i)] = names[i];
    // Shells only meet the level and each other; projectiles never meet shells or each other.
    for (int l = 0; l < kLayerCount; ++l) {
        if (l != kShell && l != kGround && l != kPlatform && l != kDefault) p.SetLayersCollide(kShell, l, false);
    }
    for (int a : {int(kPlayerProjectile), int(kEnemyProjectile)})
        for (int b : {int(kPlayerProjectile), int(kEnemyProjectile), int(kShell)}) p.SetLayersCollide(a, b, false);
    // A shot starts close to the player who fires it; without this pair it could touch its own
    // shooter. Enemy projectiles still meet the player.
    p.SetLayersCollide(kPlayerProjectile, kPlayer, false);
}

Director* BuildLevel() {
    StaticBox("Ground", {0, -1, 0}, {60, 2, 10}, kGround);
    StaticBox("WallLeft", {-30, 20, 0}, {1, 40, 10}, kDefault);
    StaticBox("WallRight", {30, 20, 0}, {1, 40, 10}, kDefault);
    // Index i fills the rows from the bottom: i = 8 is column 2, row 1, so x = -5 and y = 7.
    for (int i = 0; i < kPlatformCount; ++i)
        StaticBox("Platform", {kPlatformX[i % kPlatformColumns], kPlatformY[i / kPlatformColumns], 0}, {4, 0.5f, 2},
                  kPlatform);
    // The ground's top is at y = 0, so a box 1.2 high centred at 0.6 stands on it.
    for (float x : kBarrelX) StaticBox("Barrel", {x, 0.6f, 0}, {1, 1.2f, 1}, kDefault)->AddComponent<Barrel>();

    SceneObject* director = CreateObject("Director");
    auto* dir = director->AddComponent<Director>();

    gPlayer = CreateObject("Player");
    gPlayer->SetLayer(kPlayer);
    gPlayer->transform().SetPosition({0, 2, 0});
    auto* body = gPlayer->AddComponent<RigidBody>();
    body->SetMass(1);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    // Keeps the motion in the side-on plane and the capsule upright, which the foot position in
    // Director depends on.
    body->SetConstraints(RigidBody::FreezePositionZ | RigidBody::FreezeRotation);
    AddCapsule(gPlayer, false);
    dir->player = body;

    for (int i = 0; i < kEnemyCount; ++i) {
        SceneObject* e = CreateObject("Enemy");
        e->SetLayer(kEnemy);
        // Half the platform's 0.5 thickness above its centre. Enemy 0 gets top = 3.25 and its
        // centre at 4.25, so its capsule rests on the surface.
        float top = kPlatformY[i / kPlatformColumns] + 0.25f;
        e->transform().SetPosition({kPlatformX[i % kPlatformColumns], top + kCapsuleHeight * 0.5f, 0});
        auto* rb = e->AddComponent<RigidBody>();
        rb->SetIsKinematic(true);
        // The solid capsule is for the player and the ray, the trigger for counting projectile
        // hits.
        AddCapsule(e, false);
        AddCapsule(e, true);
        // Picks enemies 0, 3, 6 and 9.
        if (i % 3 == 0) e->AddComponent<Patrol>()->body = rb;
        dir->enemies.push_back(e);
    }
    for (int i = 0; i < kPoolSize; ++i) {
        SceneObject* p = CreateObject("Projectile");
        p->SetLayer(kPlayerProjectile);
        p->AddComponent<RigidBody>()->SetIsKinematic(true);
        auto* s = p->AddComponent<SphereCollider>();
        s->SetRadius(kProjectileRadius);
        s->SetIsTrigger(true);
        // A step moves the sphere 0.333 units, more than its 0.2 diameter, so its separate
        // positions leave gaps between them.
        s->continuous = true;
        p->AddComponent<Projectile>();
        p->SetActive(false);
        dir->projectiles.push_back(p);

        SceneObject* sh = CreateObject("Shell");
        sh->SetLayer(kShell);
        auto* rb = sh->AddComponent<RigidBody>();
        rb->SetMass(0.05f);
        sh->AddComponent<BoxCollider>()->SetSize({0.05f, 0.1f, 0.05f});
        sh->AddComponent<Shell>();
        sh->SetActive(false);
        dir->shells.push_back(sh);
    }
    return dir;
}

// Takes a copy, so sorting leaves the caller's order alone. Picks the nearest rank without
// interpolation: for 20000 values, q = 0.99 gives index 19799. The list must not be empty, as
// size() - 1 would wrap around.
double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    // An optional step count (profiling runs); the figures quoted are for the default.
    const int kSteps = argc > 1 ? std::max(kWarmUpSteps + 1, std::atoi(argv[1])) : kDefaultSteps;
    std::vector<double> times;
    // Reserved up front so that push_back does not allocate inside the counted steps.
    times.reserve(kSteps);
    uint64_t allocations = 0, activationAllocations = 0, backendAllocs = 0, backendRefills = 0;
    {
        Engine engine;
        // A 60 Hz clock with a 1/60 s step is meant to give one fixed step per frame; the count
        // after the loop checks this, since the per-step figures divide by it.
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
        Time::SetFixedDeltaTime(kStep);
        // A fixed seed makes the kicks and shell throws the same sequence in each run.
        Random::Seed(12345);
        SetUpLayers(engine.project());
        BuildLevel();
        uint64_t steps0 = 0, backend0 = 0, refill0 = 0;
        for (int i = 0; i < kSteps; ++i) {
            // Runs before the frame of step 2000, which is therefore the first one counted. The
            // engine's own counters cannot be zeroed here, so their values are kept and subtracted
            // afterwards.
            if (i == kWarmUpSteps) {
                gAllocations = 0;
                gActivationAllocations = 0;
                gCounting = true;
                steps0 = Time::State().fixedStepCount;
                backend0 = PhysicsWorld::BackendAllocationCount();
                refill0 = PhysicsWorld::BackendHeapRefillCount();
            }
            auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame();
            auto t1 = std::chrono::steady_clock::now();
            // Warm-up steps are timed as well: the mean and percentiles cover all steps, the
            // allocation figures only those after the warm-up.
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        // Stops before the engine is torn down and the results are printed, which may allocate
        // too.
        gCounting = false;
        allocations = gAllocations;
        activationAllocations = gActivationAllocations;
        uint64_t measured = Time::State().fixedStepCount - steps0;
        backendAllocs = PhysicsWorld::BackendAllocationCount() - backend0;
        backendRefills = PhysicsWorld::BackendHeapRefillCount() - refill0;
        if (measured != uint64_t(kSteps - kWarmUpSteps))
            std::printf("warning: %llu steps measured\n", (unsigned long long)measured);
    }
    double mean = 0;
    for (double t : times) mean += t;
    mean /= double(times.size());
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // At least 1, because the step count is held above kWarmUpSteps.
    double measuredSteps = double(kSteps - kWarmUpSteps);
    std::printf("steps: %d\n", kSteps);
    std::printf("mean_step_us: %.2f\n", mean);
    std::printf("median_step_us: %.2f\n", Percentile(times, 0.5));
    std::printf("p99_step_us: %.2f\n", Percentile(times, 0.99));
    std::printf("allocs_per_step: %.4f\n", double(allocations) / measuredSteps);
    // Linux reports ru_maxrss in kilobytes.
    std::printf("peak_rss_mb: %.1f\n", double(ru.ru_maxrss) / 1024.0);
    std::printf("shots: %ld\n", gCount.shots);
    std::printf("projectile_hits_enemies: %ld\n", gCount.enemyHits);
    std::printf("projectile_hits_static: %ld\n", gCount.staticHits);
    std::printf("ray_hits: %ld\n", gCount.rayHits);
    std::printf("feet_overlaps: %ld\n", gCount.feetOverlaps);
    std::printf("barrel_contacts: %ld\n", gCount.barrelContacts);
    // Of those, the ones SceneObject::SetActive makes for pool takes and returns.
    std::printf("set_active_allocs_per_step: %.4f\n", double(activationAllocations) / measuredSteps);
    // Physics library allocations, all served by the physics pool; heap refills reach the heap.
    std::printf("physics_backend_allocs_per_step: %.4f\n", double(backendAllocs) / measuredSteps);
    std::printf("physics_backend_heap_refills: %llu\n", (unsigned long long)backendRefills);
    return 0;
}
