// The busiest game level, headless: 12 enemies (4 patrolling, 8 shooters aiming and firing),
// animated bodies, the player firing every 0.3 s through the pointer path with projectiles in
// flight. Prints the median and 99th percentile of a whole frame and the heap allocations per
// frame in steady play. Figures only: nothing here asserts a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ProjectLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/Settings.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/EnemyController.h"
#include "game/GameTypes.h"
#include "game/level_objects/PoolManager.h"
#include "game/player/guns/GunBase.h"
#include "game/player/input/InputManager.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/guns/Simple.h"

namespace {
size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kWarmupFrames = 600;
constexpr int kMeasuredFrames = 6000;
constexpr int kShotEveryFrames = 18;  // 0.3 s at 60 frames per second
constexpr int kPatrollers = 4;
constexpr int kShooters = 8;

SceneObject* MakeProjectile() {
    SceneObject* o = CreateObject("Projectile");
    o->SetTag("Projectile");
    auto* body = o->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(0.2f);
    sphere->SetIsTrigger(true);
    sphere->continuous = true;
    o->AddComponent<ProjectileController>();
    return o;
}

void Box(const char* layer, const Vec3& at, const Vec3& size) {
    SceneObject* o = CreateObject("Box");
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->SetTag(std::string(layer) == "Ground" ? "Ground" : "Platform");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
}

template <class C>
C* Character(const char* layer, const char* tag, const Vec3& at, const AnimatorController* anim) {
    SceneObject* root = CreateObject(tag);
    root->SetActive(false);
    root->SetLayer(LayerMask::NameToLayer(layer));
    root->SetTag(tag);
    root->transform().SetPosition(at);
    auto* rb = root->AddComponent<RigidBody>();
    rb->SetConstraints(RigidBody::FreezePositionZ | RigidBody::FreezeRotation);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetCenter({0, 1, 0});
    SceneObject* pivot = CreateObject("ArmPivot", root);
    pivot->transform().SetLocalPosition({0, 1.5f, 0});
    SceneObject* character = CreateObject("Character", root);
    SceneObject* body = CreateObject("Body", character);
    body->AddComponent<Animator>()->controller = anim;
    SceneObject* gun = CreateObject("Gun", CreateObject("RightHand", character));
    gun->AddComponent<Guns::Simple>();
    SceneObject* muzzle = CreateObject("Muzzle", gun);
    muzzle->AddComponent<AimPoint>();
    auto* c = root->AddComponent<C>();
    c->Body = body;
    c->RotatingArmPivot = pivot;
    c->AimPoint = muzzle;
    c->_rigidbody = rb;
    return c;
}

void BuildLevel(Settings& settings, const AnimatorController* anim) {
    SceneObject* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 4, -30});
    cam->AddComponent<Camera>()->SetAspectOverride(1080.0f / 1920.0f);
    CreateObject("Events")->AddComponent<Korvel::EventManager>();
    GameManager* game = CreateObject("GameManager")->AddComponent<GameManager>();
    game->settings = &settings;
    game->status = GameManager::Status::Playing;
    CreateObject("Input")->AddComponent<InputManager>()->SetListening();
    SceneObject* poolObject = CreateObject("Pool");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<PoolManager>();
    PoolObject projectiles;
    projectiles.tag = "Projectile";
    projectiles.BaseCardinality = 64;
    projectiles.factory = &MakeProjectile;
    pool->objects.push_back(projectiles);
    poolObject->SetActive(true);

    Box("Ground", {0, -0.5f, 0}, {60, 1, 4});
    for (int i = 0; i < 4; ++i) Box("Platform", {-9.0f + 6.0f * i, 4.0f + (i % 2) * 2.0f, 0}, {4, 0.5f, 4});
    PlayerController* player = Character<PlayerController>("Player", "Player", {0, 0, 0}, anim);
    player->settings = &settings;
    player->canDie = false;  // steady play: enemy hits are absorbed and the level goes on
    player->sceneObject()->SetActive(true);
    for (int i = 0; i < kShooters; ++i) {
        float x = (i < kShooters / 2 ? -1.0f : 1.0f) * (3.0f + 1.5f * float(i % (kShooters / 2)));
        auto* e = Character<EnemyController>("Enemy", "Enemy", {x, 0, 0}, anim);
        e->shootingInterval = 1.0f + 0.1f * float(i);
        e->sceneObject()->transform().SetEulerAngles({0, x > 0 ? -90.0f : 90.0f, 0});
        e->sceneObject()->SetActive(true);
    }
    for (int i = 0; i < kPatrollers; ++i) {
        Vec3 from{-9.0f + 6.0f * float(i) - 1.5f, 4.25f + float(i % 2) * 2.0f, 0};
        auto* e = Character<EnemyController>("Enemy", "Enemy", from, anim);
        e->_movementKind = EnemyController::MovementKind::Moving;
        e->_attackKind = EnemyController::AttackKind::Unarmed;
        auto* move = e->sceneObject()->AddComponent<AutoMove>();
        move->IgnoreY = true;
        for (float dx : {0.0f, 3.0f}) {
            SceneObject* mark = CreateObject("checkpoint");
            mark->transform().SetPosition(from + Vec3{dx, 0, 0});
            move->CheckPoints.emplace_back(mark);
        }
        e->sceneObject()->Get<RigidBody>()->SetIsKinematic(true);
        e->sceneObject()->SetActive(true);
    }
}

// The player aims straight up and releases every 0.3 s: the shots fly off the top of the
// screen and the recoil keeps the character on the ground.
void DriveFinger(int frame, Vec2 up) {
    int phase = frame % kShotEveryFrames;
    if (phase == 0) Input::Queue({InputEvent::Type::PointerDown, 0, 0, up});
    if (phase == 2) Input::Queue({InputEvent::Type::PointerMove, 0, 0, up});
    if (phase == 3) Input::Queue({InputEvent::Type::PointerUp, 0, 0, up});
}

}  // namespace

int main() {
    RegisterEnemyTypes();
    Log::SetQuiet(true);
    Random::Seed(7);
    Engine engine;
    engine.SetClock(std::make_unique<VirtualClock>(60.0));
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    LoadProjectSettings(engine.project());
    Input::SetScreenSize({1080, 1920});
    engine.System<InputSystem>();
    Settings settings;
    settings.EnemyPostMortemSlowMotionDuration = 0.01f;
    BuildLevel(settings, AnimatorController::Load("animations/Character"));
    PlayerController* player = PlayerController::Instance.Get();
    Camera* cam = Camera::main();
    Vec2 up = cam->WorldToScreenPoint(player->RotatingArmPivot->transform().position()).xy() + Vec2{0, 400};

    for (int f = 0; f < kWarmupFrames; ++f) {
        DriveFinger(f, up);
        engine.RunFrame();
    }
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    size_t allocationsBefore = gAllocations;
    size_t framesWithAllocations = 0;
    int projectilesSeen = 0, enemyShots = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        DriveFinger(kWarmupFrames + f, up);
        size_t a = gAllocations;
        auto t0 = std::chrono::steady_clock::now();
        engine.RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        if (gAllocations != a) ++framesWithAllocations;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (f % 60 == 0) {
            size_t a2 = gAllocations;  // counting is not part of the frame
            for (ProjectileController* p : FindAll<ProjectileController>()) {
                ++projectilesSeen;
                enemyShots += p->IsEnemyBullet;
            }
            allocationsBefore += gAllocations - a2;
        }
    }
    size_t allocations = gAllocations - allocationsBefore;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    double p99 = sorted[size_t(double(sorted.size()) * 0.99)];
    std::printf("game_level: %d enemies (%d patrolling, %d shooters), player firing every 0.3 s, %d frames\n",
                kPatrollers + kShooters, kPatrollers, kShooters, kMeasuredFrames);
    std::printf("  frame median   %8.1f us   (budget 250 us)\n", median);
    std::printf("  frame p99      %8.1f us   (budget 500 us)\n", p99);
    std::printf("  allocations    %8.3f per frame (%zu in all, in %zu frames; budget 0)\n",
                double(allocations) / kMeasuredFrames, allocations, framesWithAllocations);
    std::printf("  projectiles in flight, sampled each second: %.1f on average (%.1f of them enemy shots)\n",
                double(projectilesSeen) / (kMeasuredFrames / 60), double(enemyShots) / (kMeasuredFrames / 60));
    std::printf("  player bullets now %d, dead %d\n", player->currentBullets, int(player->dead));
    return 0;
}
