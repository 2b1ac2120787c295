// Builder of the pause menu, always built (the menu handles the NULL colour itself).
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

class Pause {
public:
    enum class MENU_COLOR : int32_t { NULL_ = 0, BLUE = 1, GREEN = 2, GREY = 3, PINK = 4 };
    static constexpr const char* kPath = "KUI/Pause/PauseMenu";

    Pause(MENU_COLOR color, bool soundON, engine::Transform& parent);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::Pause::MENU_COLOR> {
    using E = KUI::Pause::MENU_COLOR;
    static constexpr engine::EnumName<E> values[] = {
        {E::NULL_, "NULL"}, {E::BLUE, "BLUE"}, {E::GREEN, "GREEN"}, {E::GREY, "GREY"}, {E::PINK, "PINK"}};
};
