// A plant: drawn in the theme's plant material; a theme without one removes the plant (its
// object is deactivated and stays so).
#pragma once

#include "engine/scene/Component.h"

class ThemeObject;
class BackgroundObject;

class PlantBehaviour : public engine::Component {
public:
    static void RegisterType();

    void OnEnable() override;

private:
    void ApplyTheme(const ThemeObject& theme, const BackgroundObject* background);
};
