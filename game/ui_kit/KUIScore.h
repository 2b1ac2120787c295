// Builder of the score label screen; built only for ON.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace engine {
class Transform;
}

namespace KUI {

class KUIScore {
public:
    enum class TYPE : int32_t { OFF = 0, ON = 1 };
    static constexpr const char* kPath = "KUI/KUIScore/KUIScore";

    KUIScore(TYPE type, engine::Transform& parent);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::KUIScore::TYPE> {
    using E = KUI::KUIScore::TYPE;
    static constexpr engine::EnumName<E> values[] = {{E::OFF, "OFF"}, {E::ON, "ON"}};
};
