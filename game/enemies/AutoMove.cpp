/*
 * Runs a state machine, one step per update: Idle leads to Planning, Planning picks a target and
 * leads to Moving, arrival leads to Staying, and Staying returns to Planning once the wait is
 * over. A pause freezes all of this, the stay timer included.
 */
#include "game/enemies/AutoMove.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {
constexpr float kArrivalTolerance = 0.1f;
}

void AutoMove::RegisterType() {
    engine::Reflect<AutoMove>("AutoMove")
        .Field("movingBaseSpeed", &AutoMove::movingBaseSpeed)
        .Field("checkPointStayTime", &AutoMove::checkPointStayTime)
        .Field("IgnoreX", &AutoMove::IgnoreX)
        .Field("IgnoreY", &AutoMove::IgnoreY)
        .Field("IgnoreZ", &AutoMove::IgnoreZ)
        .Field("Offset", &AutoMove::Offset)
        .Field("autoStart", &AutoMove::autoStart)
        .Field("CheckPoints", &AutoMove::CheckPoints);
}

void AutoMove::OnCreate() {
    CheckPointsPositions.clear();
    for (const auto& marker : CheckPoints) {
        if (!marker) continue;
        CheckPointsPositions.push_back(marker->transform().position());
        // The position has to be copied before the marker goes; from here on the route lives in
        // CheckPointsPositions alone.
        engine::Destroy(marker.Get());
    }
    TargetReached.Clear();
    TravelStarted.Clear();
}

engine::Vec3 AutoMove::KeepIgnoredAxes(const engine::Vec3& target, const engine::Vec3& current) const {
    return {IgnoreX ? current.x : target.x, IgnoreY ? current.y : target.y, IgnoreZ ? current.z : target.z};
}

void AutoMove::OnStart() {
    if (CheckPoints.empty()) {
        engine::Log::Info("[AutoMove] No checkpoints were created!");
        return;
    }
    if (autoStart) status = Status::Idle;
    if (!CheckPointsPositions.empty())
        transform().SetPosition(KeepIgnoredAxes(CheckPointsPositions[0] + Offset, transform().position()));
}

void AutoMove::Unpause() {
    paused = false;
    // Raised again for a leg already under way, so a listener can restore its facing and run
    // animation.
    if (status == Status::Moving) TravelStarted.Raise();
}

void AutoMove::OnUpdate() {
    if (paused) return;
    switch (status) {
        case Status::Idle:
            status = Status::Planning;
            break;
        case Status::Planning:
            Plan();
            break;
        case Status::Moving:
            Move();
            break;
        case Status::Staying:
            _timer += engine::Time::deltaTime();
            if (_timer >= checkPointStayTime) status = Status::Planning;
            break;
        case Status::Undefined:
            break;
    }
}

void AutoMove::Plan() {
    // A route without any position has no target: stay put and keep planning.
    if (CheckPointsPositions.empty()) return;
    // The index moves before it is used: the object starts on checkpoint 0, so the first leg goes
    // to 1. Three checkpoints give the targets 1, 2, 0, 1.
    if (++CurrentTargetIndex >= int(CheckPointsPositions.size())) CurrentTargetIndex = 0;
    target_pos = CheckPointsPositions[size_t(CurrentTargetIndex)] + Offset;
    engine::Vec3 d = target_pos - transform().position();
    // Ignored axes are cleared before measuring, so the full speed goes into the remaining axes.
    if (IgnoreX) d.x = 0;
    if (IgnoreY) d.y = 0;
    if (IgnoreZ) d.z = 0;
    _distanceToTarget = d.Length();
    dir = d.Normalized();
    status = Status::Moving;
    TravelStarted.Raise();
}

bool AutoMove::Arrived() const {
    engine::Vec3 p = transform().position();
    bool x = IgnoreX || std::fabs(p.x - target_pos.x) <= kArrivalTolerance;
    bool y = IgnoreY || std::fabs(p.y - target_pos.y) <= kArrivalTolerance;
    bool z = IgnoreZ || std::fabs(p.z - target_pos.z) <= kArrivalTolerance;
    // The distance test catches a step that jumps over the tolerance band: at speed 1.5 a 0.5 s
    // frame moves 0.75 units, while the band is only 0.2 wide.
    return (x && y && z) || _distanceTraveled >= _distanceToTarget;
}

void AutoMove::Move() {
    float step = movingBaseSpeed * engine::Time::deltaTime();
    transform().Translate(dir * step);
    _distanceTraveled += step;
    if (!Arrived()) return;
    _timer = 0;
    _distanceTraveled = 0;
    status = Status::Staying;
    TargetReached.Raise();
}
