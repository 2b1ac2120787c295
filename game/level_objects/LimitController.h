// LimitController: marks one invisible side limit of a level; the camera reads the x of every
// limit to keep its view inside the level. At creation it tags its object "Limit" and switches
// its mesh renderer off (the mesh is only for editing); the theme's side-wall material dresses
// that hidden renderer.
#pragma once
#include "engine/scene/Component.h"

class ThemeObject;
class BackgroundObject;

class LimitController : public engine::Component {
public:
    static void RegisterType();

    void OnCreate() override;
    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
};
