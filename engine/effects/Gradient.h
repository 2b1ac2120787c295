// Gradient: a colour over a normalised time 0..1, linear between keys. Alpha comes from
// alphaKeys when there are any, else from the colour keys. No keys: white.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Gradient {
    struct ColorKey {
        float time = 0;  // 0..1, keys sorted by time
        Color color;
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Color Evaluate(float t) const;
    static Gradient Constant(const Color& c);
    static Gradient Between(const Color& from, const Color& to);
    static void RegisterType();
};

}  // namespace engine
