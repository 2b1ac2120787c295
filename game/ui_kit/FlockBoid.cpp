#include "game/ui_kit/FlockBoid.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRect.h"
#include "game/ui_kit/FlockManager.h"

void FlockBoid::OnStart() {
    engine::RigidBody2D* body = sceneObject()->AddComponent<engine::RigidBody2D>();
    body->gravityScale = 0;
    body->drag = BurstDrag;
    body->AddForce(Direction * Force * InitialBurst, engine::ForceMode::Impulse);
    _rb = engine::Ref<engine::RigidBody2D>(body);
}

void FlockBoid::OnUpdate() {
    if (_goToTarget || !_rb || _rb->speed() >= kSpreadEndSpeed) return;
    _goToTarget = true;
    _rb->drag = 0;
}

void FlockBoid::OnPhysicsStep() {
    engine::Vec2 target;
    if (arrived_ || !_rb || !TargetInAnchoredSpace(target)) return;
    engine::Vec2 d = target - _rb->position();
    float length = d.Length();
    // The homing force is continuous: each step takes its share of it, force times step, as
    // that step's push. (Integrating that share over the step once more would leave a pull of
    // a few dozen units per second squared, and a coin would crawl across the screen for
    // several seconds.)
    float pull = (Force + (1 - length / rDist) * corrForce) * engine::Time::fixedDeltaTime();
    _rb->AddForce(d.Normalized() * pull, engine::ForceMode::Impulse);

    if (std::fabs(d.x) >= kArrivalDistance || std::fabs(d.y) >= kArrivalDistance) return;
    arrived_ = true;
    FlockManager::BoidDestroyEvt.Raise();
    engine::Destroy(sceneObject());
}

bool FlockBoid::TargetInAnchoredSpace(engine::Vec2& target) const {
    engine::SceneObject* parentObject = sceneObject()->parent();
    const engine::UIRect* parent = parentObject ? engine::UIRect::Of(*parentObject) : nullptr;
    const engine::UIRect* self = engine::UIRect::Of(*sceneObject());
    if (!EndPoint || !parent || !self || !EndPoint->IsLaidOut() || !parent->IsLaidOut()) return false;
    const engine::UIAffine& parentToScreen = parent->toScreen();
    if (parentToScreen.scale.x == 0 || parentToScreen.scale.y == 0) return false;

    // EndPoint's pivot on the screen (its own scale leaves the pivot in place), then back
    // through the parent's scales into the parent's layout space.
    const engine::Box2& end = EndPoint->layoutRect();
    engine::Vec2 endOnScreen = EndPoint->toScreen().Apply(end.min + engine::Mul(end.size(), EndPoint->pivot));
    engine::Vec2 inParent = {(endOnScreen.x - parentToScreen.offset.x) / parentToScreen.scale.x,
                             (endOnScreen.y - parentToScreen.offset.y) / parentToScreen.scale.y};
    // Where this coin's anchors put its pivot for an anchored position of zero.
    const engine::Box2& box = parent->layoutRect();
    engine::Vec2 a0 = box.min + engine::Mul(box.size(), self->anchorMin);
    engine::Vec2 a1 = box.min + engine::Mul(box.size(), self->anchorMax);
    engine::Vec2 origin = a0 + engine::Mul(a1 - a0, self->pivot);
    target = (inParent - origin) / parent->canvasScale();
    return true;
}

void FlockBoid::RegisterType() {
    engine::Reflect<FlockBoid>("FlockBoid")
        .Field("EndPoint", &FlockBoid::EndPoint)
        .Field("Direction", &FlockBoid::Direction)
        .Field("Force", &FlockBoid::Force)
        .Field("InitialBurst", &FlockBoid::InitialBurst)
        .Field("BurstDrag", &FlockBoid::BurstDrag)
        .Field("rDist", &FlockBoid::rDist)
        .Field("corrForce", &FlockBoid::corrForce);
}
