// Marks a themeable level object. Its behaviour fills Apply (replacing what it held); the
// world manager calls every Apply in the scene with the current theme and a background.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

class ThemeObject;
class BackgroundObject;

class Themeable : public engine::Component {
public:
    static void RegisterType();

    // What the object is; set in the level data, not read by the logic.
    enum class Type : int32_t {
        Platform = 0,
        Ground = 1,
        Wall = 2,
        SideWall = 3,
        Crates = 4,
        Plants = 5,
        Background = 6
    };
    using Action = std::function<void(const ThemeObject& theme, const BackgroundObject* background)>;

    Type type = Type::Platform;
    Action Apply;  // set at run time by the object's behaviour; empty until then
};

template <>
struct engine::EnumNames<Themeable::Type> {
    static constexpr EnumName<Themeable::Type> values[] = {{Themeable::Type::Platform, "Platform"},
                                                           {Themeable::Type::Ground, "Ground"},
                                                           {Themeable::Type::Wall, "Wall"},
                                                           {Themeable::Type::SideWall, "SideWall"},
                                                           {Themeable::Type::Crates, "Crates"},
                                                           {Themeable::Type::Plants, "Plants"},
                                                           {Themeable::Type::Background, "Background"}};
};
