// Builder of the level lost screen; builds nothing for NULL (TRANSPARENT: the transparent variant).
#pragma once

#include <cstdint>
#include <string>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

// Stateless like the level complete builder: constructing it is the whole operation, and nothing
// needs to keep the object.
class LevelLost {
public:
    // NULL_ has an underscore because NULL is a standard macro. The numbers differ from
    // LevelComplete::COLOR, where GRAY is 3 and not 4, so a value must not be cast between the
    // two.
    enum class COLOR : int32_t { NULL_ = 0, BLUE = 1, ORANGE = 2, PINK = 3, GRAY = 4, TRANSPARENT = 5 };
    static constexpr const char* kFolder = "KUI/LevelLost/";

    LevelLost(COLOR color, engine::Transform& parent);
    static std::string PathOf(COLOR color);
};

}  // namespace KUI

// The text for NULL_ is "NULL", without the underscore of the enumerator.
template <>
struct engine::EnumNames<KUI::LevelLost::COLOR> {
    using E = KUI::LevelLost::COLOR;
    static constexpr engine::EnumName<E> values[] = {{E::NULL_, "NULL"},    {E::BLUE, "BLUE"},
                                                     {E::ORANGE, "ORANGE"}, {E::PINK, "PINK"},
                                                     {E::GRAY, "GRAY"},     {E::TRANSPARENT, "TRANSPARENT"}};
};
