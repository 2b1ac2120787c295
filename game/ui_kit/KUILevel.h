// Builder of the level label screen; builds nothing for NULL.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

// Used for its constructor's effect alone: it holds no state, and the caller has nothing to keep.
class KUILevel {
public:
    // The values are written out, so reordering the names would not renumber the colours.
    enum class COLOR_LEVEL : int32_t { NULL_ = 0, WHITE = 1, BLUE = 2, GREEN = 3, PINK = 4, GREY = 5, PURPLE = 6 };
    static constexpr const char* kPath = "KUI/KUILevel/KUILevel";

    KUILevel(COLOR_LEVEL colorLevel, engine::Transform& parent);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::KUILevel::COLOR_LEVEL> {
    using E = KUI::KUILevel::COLOR_LEVEL;
    // NULL_ loses its underscore in the text form, so data spells it "NULL".
    static constexpr engine::EnumName<E> values[] = {{E::NULL_, "NULL"},   {E::WHITE, "WHITE"}, {E::BLUE, "BLUE"},
                                                     {E::GREEN, "GREEN"},  {E::PINK, "PINK"},   {E::GREY, "GREY"},
                                                     {E::PURPLE, "PURPLE"}};
};
