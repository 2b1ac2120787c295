// Shared set-up of the level object tests: a fresh engine at 60 frames and steps per second
// with the game's layers, a "Projectile" pool of kinematic trigger shots, and listeners on
// the haptics and banner requests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/hud/UIInstantGratificationManager.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/PoolObjectTag.h"
#include "game/player/guns/ProjectileController.h"
#include "game/services/VibrationEvents.h"
#include "tests/support/LogCapture.h"

namespace level_objects_test {

using namespace engine;

// GoogleTest builds a new instance for each test, so the counters and the banner list start empty.
// The two event lists are reached by class name and not through the fixture, so subscriptions made
// here have to be undone here.
class LevelObjectTest : public ::testing::Test {
protected:
    static constexpr int kPlayerLayer = 8, kEnemyLayer = 9, kPlayerProjectileLayer = 10, kEnemyProjectileLayer = 11;

    LevelObjectTest() {
        // Step length and clock rate must agree: at 60 frames a second and 1/60 s a step, the
        // tests can count physics steps in frames.
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
        auto& layers = engine.project().layers;
        layers[kPlayerLayer] = "Player";
        layers[kEnemyLayer] = "Enemy";
        layers[kPlayerProjectileLayer] = "PlayerProjectile";
        layers[kEnemyProjectileLayer] = "EnemyProjectile";
        engine.project().tags = {"Untagged", "Projectile", "Player", "Obstacle"};
        heavyToken = VibrationEvents::OnHeavy.Add([this] { ++heavyPulses; });
        bannerToken = UIInstantGratificationManager::Shown.Add([this](UIInstantGratificationManager::Kind k, Vec3 p) {
            banners.push_back({k, p});
        });
        SceneObject* poolHolder = engine.CreateObject("Pools");
        // The holder stays inactive until the pool entry is pushed, so PoolManager is first
        // activated with its list already filled.
        poolHolder->SetActive(false);
        pool = poolHolder->AddComponent<PoolManager>();
        PoolObject shots;
        shots.tag = "Projectile";
        shots.BaseCardinality = 4;
        shots.factory = [] { return MakeShot(); };
        pool->objects.push_back(shots);
        poolHolder->SetActive(true);
    }
    ~LevelObjectTest() override {
        // The callbacks capture this fixture. Left registered, they would write into a destroyed
        // object at the next pulse or banner.
        VibrationEvents::OnHeavy.Remove(heavyToken);
        UIInstantGratificationManager::Shown.Remove(bannerToken);
    }

    // Static, so the pool's factory lambda needs no capture.
    static SceneObject* MakeShot() {
        SceneObject* shot = engine::CreateObject("Shot");
        shot->SetTag("Projectile");
        auto* rb = shot->AddComponent<RigidBody>();
        // Kinematic and free of gravity, a shot is not moved by falling or by being pushed, so it
        // starts from exactly the spot Fire gives it.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        shot->AddComponent<SphereCollider>()->SetRadius(0.1f);
        shot->GetAll<SphereCollider>().front()->SetIsTrigger(true);
        shot->AddComponent<ProjectileController>();
        return shot;
    }
    // A shot from the pool on the given layer, placed at position.
    SceneObject* Fire(int layer, const Vec3& position) {
        SceneObject* shot = pool->instantiate("Projectile");
        shot->SetLayer(layer);
        shot->transform().SetPosition(position);
        return shot;
    }
    // Being listed as available is not enough: a shot that is listed but still active gives false.
    // The front list is the one for "Projectile", the single entry the constructor adds.
    bool InPool(SceneObject* shot) const {
        for (const auto& r : pool->availableObjects.front())
            if (r.Get() == shot) return !shot->activeSelf();
        return false;
    }
    // The position is set after parenting and in world space, so a child at {0, 5, 0} under a
    // parent at {0, 5, 0} sits on its parent.
    SceneObject* Object(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    BoxCollider* AddBox(SceneObject* o, const Vec3& size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    void Frames(int n) { engine.RunFrames(n); }

    struct Banner {
        UIInstantGratificationManager::Kind kind;
        Vec3 position;
    };

    // Declared before the other members, so it is destroyed after them.
    Engine engine;
    PoolManager* pool = nullptr;
    int heavyPulses = 0;
    std::vector<Banner> banners;
    kbtest::LogCapture logged;
    SlotToken heavyToken{}, bannerToken{};
};

}  // namespace level_objects_test
