/*
 * Spawns a burst of coins and counts their arrivals. SpawnBoids resets the count and fills in each
 * coin; BoidDestroyed hears the shared arrival event and announces the end of the burst.
 */
#include "game/ui_kit/FlockManager.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/ui_kit/FlockBoid.h"

void FlockManager::OnCreate() { BoidDestroyEvt.Add(this, &FlockManager::BoidDestroyed); }

void FlockManager::OnDestroy() { BoidDestroyEvt.Remove(this, &FlockManager::BoidDestroyed); }

void FlockManager::SpawnBoids(int n) {
    BoidCount = n;
    destroyedBoids = 0;
    engine::SceneObject* parent = StartPoint->sceneObject();
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* coin = Boid.Instantiate(parent);
        FlockBoid* boid = coin ? coin->Get<FlockBoid>() : nullptr;
        if (!boid) continue;
        // These fields must be set before the coin's OnStart, which turns them into its opening
        // impulse: at the defaults, 2000 * 0.5 = 1000 along Direction.
        boid->EndPoint = EndPoint;
        boid->Force = BoidSpeed;
        float x = engine::Random::Range(-1.0f, 1.0f);
        float y = engine::Random::Range(-1.0f, 1.0f);
        boid->Direction = engine::Vec2{x, y}.Normalized();
        boid->InitialBurst = InitialBurst;
        // The random part varies how quickly the coins slow down, from 5 to 6 by default.
        boid->BurstDrag = BurstDrag + engine::Random::Range(0.0f, 1.0f);
    }
}

void FlockManager::BoidDestroyed() {
    ++destroyedBoids;
    // Testing for equality keeps further arrivals from raising the event again.
    if (destroyedBoids == BoidCount) AllBoidDestroyedEvt.Raise();
}

void FlockManager::RegisterType() {
    using F = FlockManager;
    engine::Reflect<F>("FlockManager")
        .Field("StartPoint", &F::StartPoint)
        .Required()
        .Field("EndPoint", &F::EndPoint)
        .Required()
        .Field("Boid", &F::Boid)
        .Required()
        .Field("BoidCount", &F::BoidCount)
        .Field("BoidSpeed", &F::BoidSpeed)
        .Field("InitialBurst", &F::InitialBurst)
        .Field("BurstDrag", &F::BurstDrag);
}
