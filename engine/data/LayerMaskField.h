// A set of layers as data writes it: a number (bit i = layer i) or a list of layer names of
// data/project.json (["Ground", "Platform"]).
#pragma once

#include <cstdint>

namespace engine {

struct LayerMaskField {
    uint32_t value = 0;

    constexpr LayerMaskField() = default;
    constexpr explicit LayerMaskField(uint32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMaskField&) const = default;
};

}  // namespace engine
