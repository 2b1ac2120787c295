// RigSyncBehaviour: keeps a worn prop's own skeleton glued to the wearer's skeleton, joint by
// joint matched by name, after all per-frame updates.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class RigSyncBehaviour : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Joints;       // the prop's joints (editor-set)
    engine::Ref<engine::SceneObject> Character;                 // root of the wearer (skin system)
    std::vector<engine::Ref<engine::SceneObject>> _charJoints;  // wearer's joints, same length
    bool _initialized = false;

    static void RegisterType();

    void Intialize();
    void OnLateUpdate() override;
};
