// One coin of a coin burst, flying in the plane of the UI in two phases: an opening spread
// (one impulse in a random direction, braked by drag) and, once it has slowed down, a free
// homing flight. The pull towards EndPoint acts in both phases and grows as the coin closes in.
// Within kArrivalDistance of EndPoint on each axis the coin reports its arrival to every flock
// manager (FlockManager::BoidDestroyEvt) and destroys its object.
//
// Distances are in the coin's anchored space: reference units of its canvas while the coin's
// parent (the burst's start point) is not scaled.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody2D;
class UIRect;
}  // namespace engine

class FlockBoid : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kArrivalDistance = 100;  // per axis
    static constexpr float kSpreadEndSpeed = 10;    // below it the spread is over

    engine::Ref<engine::UIRect> EndPoint;  // where it flies (set by the flock manager)
    engine::Vec2 Direction{0, 0};          // unit vector of the opening impulse
    float Force = 0;                       // homing force; with InitialBurst, the impulse
    float InitialBurst = 0;                // factor of the opening impulse
    float BurstDrag = 0;                   // drag of the spread, per second
    engine::Ref<engine::RigidBody2D> _rb;  // the body it adds to itself at start
    bool _goToTarget = false;              // the spread is over
    float rDist = 1000;                    // beyond it the homing force shrinks below Force
    float corrForce = 500;                 // extra homing force at the target

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    // EndPoint's pivot as the anchored position this coin would have there; false until both
    // EndPoint and the coin's parent have been laid out.
    bool TargetInAnchoredSpace(engine::Vec2& target) const;

    bool arrived_ = false;  // reported once; the object lives on to the end of the frame
};
