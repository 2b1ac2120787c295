// What the screen UI hands to the renderer each frame: textured quads in screen pixels,
// back to front. Built headless too (tests read it); only drawing needs a window.
#pragma once

#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine {

struct UIQuad {
    Vec2 min, max;               // screen pixels, origin bottom-left
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // uv (0,0) is the image's top-left pixel
    Color color = Color::White();   // multiplies the image; alpha already includes group alpha
    const Image* image = nullptr;   // nullptr draws a plain colour
    Vec2 clipMin{-1e9f, -1e9f}, clipMax{1e9f, 1e9f};  // scissor in screen pixels
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
