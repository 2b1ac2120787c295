// A ground: the regular model in the theme's ground material, or the square model (with its
// own material) when the theme has none.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}
class ThemeObject;
class BackgroundObject;

class GroundBehaviour : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::MeshRenderer> MeshRegular;  // editor-set
    engine::Ref<engine::MeshRenderer> MeshSquared;  // editor-set

    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
};
