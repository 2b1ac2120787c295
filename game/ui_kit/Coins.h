// Builder of the coin label screen ("KUI/Coins/Coins"), built only when the level complete
// screen grants coins.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"
#include "game/ui_kit/LevelComplete.h"

namespace engine {
class Transform;
}

namespace KUI {

class Coins {
public:
    enum class COLOR_CONTAINER : int32_t { BLUE = 0, GREEN = 1, GREY = 2, PINK = 3, CUSTOM = 4 };
    static constexpr const char* kPath = "KUI/Coins/Coins";

    Coins(LevelComplete::COINS coins, COLOR_CONTAINER colorContainer, engine::Transform& parent);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::Coins::COLOR_CONTAINER> {
    using E = KUI::Coins::COLOR_CONTAINER;
    static constexpr engine::EnumName<E> values[] = {
        {E::BLUE, "BLUE"}, {E::GREEN, "GREEN"}, {E::GREY, "GREY"}, {E::PINK, "PINK"}, {E::CUSTOM, "CUSTOM"}};
};
