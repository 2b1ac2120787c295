/*
 * Samples a colour gradient from two separate key lists, both through the one Sample template,
 * which differs per list only in the getter and the fallback. Keys must be sorted by time, since
 * the first key at or after t ends the search.
 */
#include "engine/effects/Gradient.h"

#include "engine/data/Reflect.h"

namespace engine {
namespace {

template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time)
            return Lerp(get(keys[i - 1]), get(keys[i]), InverseLerp(keys[i - 1].time, keys[i].time, t));
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, Color::White(), [](const ColorKey& k) { return k.color; });
    // Replaces the alpha from the colour keys and does not multiply it: a colour alpha of 0.5
    // under an alpha key of 1 gives 1.
    if (!alphaKeys.empty()) c.a = Sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

Gradient Gradient::Constant(const Color& c) {
    Gradient g;
    // One key is enough, as times before and after it both return its value.
    g.colorKeys = {{0, c}};
    return g;
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    Gradient g;
    g.colorKeys = {{0, from}, {1, to}};
    return g;
}

void Gradient::RegisterType() {
    Reflect<ColorKey>("GradientColorKey").Field("time", &ColorKey::time).Field("color", &ColorKey::color);
    Reflect<AlphaKey>("GradientAlphaKey").Field("time", &AlphaKey::time).Field("alpha", &AlphaKey::alpha);
    Reflect<Gradient>("Gradient").Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

}  // namespace engine
