// Builder of the level complete screen, built for every colour (TRANSPARENT: the variant
// without a panel).
#pragma once

#include <cstdint>
#include <string>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

// Holds no state: the constructor does all the work, so the object can be dropped as soon as it
// returns.
class LevelComplete {
public:
    enum class COLOR : int32_t { BLUE = 0, GREEN = 1, PINK = 2, GRAY = 3, TRANSPARENT = 4 };
    // YES is 0 here and in STARS, so a zeroed value means "show", and casting either enum to bool
    // would invert it.
    enum class COINS : int32_t { YES = 0, NO = 1 };
    enum class STARS : int32_t { YES = 0, NO = 1 };
    static constexpr const char* kFolder = "KUI/LevelCompleted/";

    // The parameter order differs from SetSettings, which takes the coins first; the distinct enum
    // types turn a swapped argument into a compile error.
    LevelComplete(COLOR color, COINS coins, STARS stars, engine::Transform& parent);
    static std::string PathOf(COLOR color);
};

}  // namespace KUI

// Pairs each colour with its text; a new enumerator needs an entry here too, or it has no name.
template <>
struct engine::EnumNames<KUI::LevelComplete::COLOR> {
    using E = KUI::LevelComplete::COLOR;
    static constexpr engine::EnumName<E> values[] = {
        {E::BLUE, "BLUE"}, {E::GREEN, "GREEN"}, {E::PINK, "PINK"}, {E::GRAY, "GRAY"}, {E::TRANSPARENT, "TRANSPARENT"}};
};
template <>
struct engine::EnumNames<KUI::LevelComplete::COINS> {
    using E = KUI::LevelComplete::COINS;
    static constexpr engine::EnumName<E> values[] = {{E::YES, "YES"}, {E::NO, "NO"}};
};
template <>
struct engine::EnumNames<KUI::LevelComplete::STARS> {
    using E = KUI::LevelComplete::STARS;
    static constexpr engine::EnumName<E> values[] = {{E::YES, "YES"}, {E::NO, "NO"}};
};
