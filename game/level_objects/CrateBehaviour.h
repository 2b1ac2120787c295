// A crate: the regular box in the theme's crate material, or the challenge box when the theme
// has none.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}
class ThemeObject;
class BackgroundObject;

class CrateBehaviour : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::MeshRenderer> BoxRegular;    // editor-set
    engine::Ref<engine::MeshRenderer> BoxChallenge;  // editor-set

    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
};
