// AvoidArrow: a level hint shown whenever the UI kit hides its tutorial overlay.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class AvoidArrow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> container;  // the hint graphic (required)

    static void RegisterType();

    void Show();
    void OnEnable() override;
    void OnDisable() override;
};
