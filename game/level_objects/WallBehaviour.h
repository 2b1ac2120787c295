// A wall: drawn in the theme's wall material; a theme without one hides the wall, which keeps
// colliding. A later theme with a material does not show it again.
#pragma once

#include "engine/scene/Component.h"

class ThemeObject;
class BackgroundObject;

class WallBehaviour : public engine::Component {
public:
    static void RegisterType();

    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
};
