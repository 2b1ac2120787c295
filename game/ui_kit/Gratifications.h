// Builder of the gratification banner screen; builds nothing for NULL.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
// A forward declaration is enough, because Transform is only taken by reference here.
class Transform;
}

namespace KUI {

// Creating the object is the whole operation: it has no data members, so a temporary will do.
class Gratifications {
public:
    // The trailing underscore keeps the enumerator clear of the NULL macro; the name table below
    // still spells it "NULL".
    enum class COLOR_GRATIFICATIONS : int32_t { NULL_ = 0, WHITE_BLUE = 1, WHITE_ORANGE = 2, YELLOW = 3, RED = 4 };
    // YES is 0 here, so a zero value means particles on, not off.
    enum class PARTICLES_GRATIFICATIONS : int32_t { YES = 0, NO = 1 };
    static constexpr const char* kPath = "KUI/Gratifications/Gratifications";

    Gratifications(COLOR_GRATIFICATIONS color, PARTICLES_GRATIFICATIONS particles, engine::Transform& parent);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::Gratifications::COLOR_GRATIFICATIONS> {
    using E = KUI::Gratifications::COLOR_GRATIFICATIONS;
    // An enumerator added to the class needs a row here as well, or it has no text name.
    static constexpr engine::EnumName<E> values[] = {{E::NULL_, "NULL"},
                                                     {E::WHITE_BLUE, "WHITE_BLUE"},
                                                     {E::WHITE_ORANGE, "WHITE_ORANGE"},
                                                     {E::YELLOW, "YELLOW"},
                                                     {E::RED, "RED"}};
};
template <>
struct engine::EnumNames<KUI::Gratifications::PARTICLES_GRATIFICATIONS> {
    using E = KUI::Gratifications::PARTICLES_GRATIFICATIONS;
    static constexpr engine::EnumName<E> values[] = {{E::YES, "YES"}, {E::NO, "NO"}};
};
