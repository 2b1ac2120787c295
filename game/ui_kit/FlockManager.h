// The coin burst: SpawnBoids(n) makes n coins under StartPoint, each a FlockBoid that bursts
// out in a random direction and then flies to EndPoint (the coin counter). Every arrival is
// reported on the class-wide BoidDestroyEvt; when the arrivals since the latest burst reach
// its size, AllBoidDestroyedEvt is raised once (the wallet hangs its haptic pulse and the
// multiply panel's closing on it).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/data/Templates.h"
#include "engine/scene/Component.h"

namespace engine {
class UIRect;
}

class FlockManager : public engine::Component {
public:
    static void RegisterType();

    // Shared by every flock manager: one coin arrived / the whole latest burst arrived.
    static inline engine::Slot<> BoidDestroyEvt;
    static inline engine::Slot<> AllBoidDestroyedEvt;

    engine::Ref<engine::UIRect> StartPoint;  // parent and origin of new coins
    engine::Ref<engine::UIRect> EndPoint;    // where the coins fly
    engine::TemplateRef Boid;                // one coin; carries a FlockBoid
    int BoidCount = 25;                      // coins per burst; each burst writes its size here
    float BoidSpeed = 2000;                  // homing force of each coin
    float InitialBurst = 0.5f;               // factor of the opening impulse
    float BurstDrag = 5;                     // base drag of the opening spread
    int destroyedBoids = 0;                  // arrivals in the current burst

    void SpawnBoids(int n);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void BoidDestroyed();
};
