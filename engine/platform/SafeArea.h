// The part of the window the game lives in. The game is laid out for a portrait screen: a
// window at least as tall as 9:16 is all game; a wider one (landscape, square, a desktop
// monitor) gets a centred portrait strip of its full height, and the renderer fills the sides.
// What the game calls the screen (Input::screenSize, pointer positions, camera pixels, the UI
// canvases) is this area; window pixels are turned into it once, where events come in.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct SafeArea {
    static constexpr float kWidestAspect = 9.0f / 16.0f;

    Vec2 origin;  // window pixels, bottom-left
    Vec2 size;

    // Whole pixels, centred; the window itself when it is not wider than kWidestAspect.
    static SafeArea Within(Vec2 window);
    Vec2 FromWindow(Vec2 windowPoint) const { return windowPoint - origin; }
    bool FillsWindow(Vec2 window) const { return origin == Vec2{0, 0} && size == window; }
};

}  // namespace engine
