// Builder of the progress bar screen; builds nothing for NULL.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

// Used only for the effect of its constructor; it keeps no pointer to the bar it builds.
class Progressbar {
public:
    // A new type needs a path in PathOf, and the constructor treats anything but DOTTED as a
    // ProgressbarManager screen.
    enum class TYPE : int32_t { NULL_ = 0, ROUNDED = 1, SQUARED = 2, DOTTED = 3 };
    // The three colour enums number their values separately: BLUE is 1 here but 0 in the other
    // two, and GREY is 2 for bars but 1 for dots. Convert between them by name, not by number.
    enum class COLOR_BASE : int32_t { GRAY = 0, BLUE = 1 };
    enum class COLOR_BAR : int32_t { BLUE = 0, GREEN = 1, GREY = 2, PINK = 3 };
    enum class COLOR_DOTTED : int32_t { BLUE = 0, GREY = 1, PINK = 2, PURPLE = 3 };

    // All the colours must be passed for every type, even those the chosen type ignores.
    Progressbar(TYPE type, COLOR_BAR colorBar, COLOR_BASE colorBase, COLOR_DOTTED colorDotted,
                engine::Transform& parent);
    // The template path of a type; nullptr for NULL.
    static const char* PathOf(TYPE type);
};

}  // namespace KUI

// Needs one entry per type, with NULL_ written as "NULL".
template <>
struct engine::EnumNames<KUI::Progressbar::TYPE> {
    using E = KUI::Progressbar::TYPE;
    static constexpr engine::EnumName<E> values[] = {
        {E::NULL_, "NULL"}, {E::ROUNDED, "ROUNDED"}, {E::SQUARED, "SQUARED"}, {E::DOTTED, "DOTTED"}};
};
template <>
struct engine::EnumNames<KUI::Progressbar::COLOR_BASE> {
    using E = KUI::Progressbar::COLOR_BASE;
    static constexpr engine::EnumName<E> values[] = {{E::GRAY, "GRAY"}, {E::BLUE, "BLUE"}};
};
template <>
struct engine::EnumNames<KUI::Progressbar::COLOR_BAR> {
    using E = KUI::Progressbar::COLOR_BAR;
    static constexpr engine::EnumName<E> values[] = {
        {E::BLUE, "BLUE"}, {E::GREEN, "GREEN"}, {E::GREY, "GREY"}, {E::PINK, "PINK"}};
};
template <>
struct engine::EnumNames<KUI::Progressbar::COLOR_DOTTED> {
    using E = KUI::Progressbar::COLOR_DOTTED;
    static constexpr engine::EnumName<E> values[] = {
        {E::BLUE, "BLUE"}, {E::GREY, "GREY"}, {E::PINK, "PINK"}, {E::PURPLE, "PURPLE"}};
};
