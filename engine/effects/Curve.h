// Curve: a value over a normalised time 0..1 (a particle's life, a trail's length), linear
// between keys; before the first key and after the last it holds their values. Without keys
// it is the constant `constant`.
#pragma once

#include <vector>

namespace engine {

struct Curve {
    struct Key {
        float time = 0;  // 0..1, keys sorted by time
        float value = 1;
    };
    std::vector<Key> keys;
    float constant = 1;

    float Evaluate(float t) const;
    static Curve Constant(float value);
    static Curve Linear(float from, float to);
    static void RegisterType();
};

}  // namespace engine
