// Follower: puts its object on a target each frame; with KeepOffset, the offset measured when
// first started (target - own position) is added to the target's position.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class Follower : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;  // required
    bool KeepOffset = false;
    engine::Vec3 _offset;

    static void RegisterType();

    void OnStart() override;
    void OnUpdate() override;
};
