// AutoMove: walks its object round a closed loop of checkpoints at constant speed (game
// time), pausing at each one. Knows nothing of enemies: it announces when a leg starts (also
// when a paused leg resumes) and when a checkpoint is reached.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class AutoMove : public engine::Component {
public:
    enum class Status : int32_t { Undefined = 0, Idle = 1, Planning = 2, Moving = 3, Staying = 4 };

    float movingBaseSpeed = 1.5f;                            // world units per second of game time
    float checkPointStayTime = 0;                            // seconds waited at each checkpoint
    bool IgnoreX = false, IgnoreY = false, IgnoreZ = false;  // axes the object does not move along
    engine::Vec3 Offset;                                     // added to every checkpoint
    bool autoStart = true;
    std::vector<engine::Ref<engine::SceneObject>> CheckPoints;  // markers, destroyed at creation
    std::vector<engine::Vec3> CheckPointsPositions;
    bool paused = false;
    int CurrentTargetIndex = 0;
    Status status = Status::Undefined;
    engine::Vec3 target_pos;
    engine::Vec3 dir;
    float _timer = 0;
    float _distanceToTarget = 0;
    float _distanceTraveled = 0;
    engine::Slot<> TargetReached;
    engine::Slot<> TravelStarted;

    static void RegisterType();

    void StartMovement() { status = Status::Idle; }
    void Pause() { paused = true; }
    void Unpause();
    const engine::Vec3& CurrentDirection() const { return dir; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Plan();
    void Move();
    bool Arrived() const;
    engine::Vec3 KeepIgnoredAxes(const engine::Vec3& target, const engine::Vec3& current) const;
};
