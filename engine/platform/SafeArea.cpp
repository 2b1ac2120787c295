/*
 * Picks the centred 9:16 strip of a wide window: 1920x1080 gives width 608 at x 656.
 */
#include "engine/platform/SafeArea.h"

#include <cmath>

namespace engine {

SafeArea SafeArea::Within(Vec2 window) {
    if (window.x <= 0 || window.y <= 0 || window.x <= window.y * kWidestAspect) return {{0, 0}, window};
    float width = std::round(window.y * kWidestAspect);
    return {{std::floor((window.x - width) / 2), 0}, {width, window.y}};
}

}  // namespace engine
