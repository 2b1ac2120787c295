// Builder of the tap-to-start hand screen; builds nothing for NULL.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

// Has no data members: constructing one is the whole act, so a temporary is enough.
class Tutorial {
public:
    // A new value needs a case in PathOf, or it builds no screen, and a row in the EnumNames table
    // below.
    enum class TYPE : int32_t {
        NULL_ = 0,
        MOVE = 1,
        TAP = 2,
        SLIDE_HORIZONTAL = 3,
        SLIDE_VERTICAL = 4,
        HOLD_RELEASE = 5,
        SWIPE = 6
    };

    Tutorial(TYPE type, engine::Transform& parent);
    // The template path of a type; nullptr for NULL.
    static const char* PathOf(TYPE type);
};

}  // namespace KUI

// Pairs each value with its text. The text can be plain NULL, while the enumerator needs the
// underscore because NULL is a standard macro.
template <>
struct engine::EnumNames<KUI::Tutorial::TYPE> {
    using E = KUI::Tutorial::TYPE;
    static constexpr engine::EnumName<E> values[] = {{E::NULL_, "NULL"},
                                                     {E::MOVE, "MOVE"},
                                                     {E::TAP, "TAP"},
                                                     {E::SLIDE_HORIZONTAL, "SLIDE_HORIZONTAL"},
                                                     {E::SLIDE_VERTICAL, "SLIDE_VERTICAL"},
                                                     {E::HOLD_RELEASE, "HOLD_RELEASE"},
                                                     {E::SWIPE, "SWIPE"}};
};
