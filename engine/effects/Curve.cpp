/*
 * Samples a piecewise linear curve by scanning its keys in order, so they must be sorted by time;
 * the factories build the two simplest curves.
 */
#include "engine/effects/Curve.h"

#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace engine {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return constant;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            // For keys (0, 2) and (1, 4), t = 0.25 lies a quarter of the way along and gives 2.5.
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            return Lerp(a.value, b.value, InverseLerp(a.time, b.time, t));
        }
    return keys.back().value;
}

Curve Curve::Constant(float value) {
    Curve c;
    c.constant = value;
    return c;
}

Curve Curve::Linear(float from, float to) {
    Curve c;
    c.keys = {{0, from}, {1, to}};
    return c;
}

void Curve::RegisterType() {
    Reflect<Key>("CurveKey").Field("time", &Key::time).Field("value", &Key::value);
    Reflect<Curve>("Curve").Field("keys", &Curve::keys).Field("constant", &Curve::constant);
}

}  // namespace engine
