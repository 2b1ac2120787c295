// The depth texture a camera asks for: the frame's depth after its opaque pass, copied out
// of the window's framebuffer (internal).
#pragma once

#include "engine/render/gl/GlApi.h"

#include <vector>

namespace engine::gl {

class DepthCopy {
public:
    // Copies the bound read framebuffer's depth (width x height from x, y) into the texture,
    // (re)created when the size changed. False when the driver refuses the copy.
    bool Copy(int x, int y, int width, int height);
    // The copied depths, bottom row first, in [0, 1] (1: nothing drawn). False when none.
    bool Read(std::vector<float>& out, int& width, int& height) const;
    void Release();
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // reported once; not retried
};

}  // namespace engine::gl
