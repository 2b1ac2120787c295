#include "engine/render/gl/DepthCopy.h"

#include "engine/core/Log.h"

namespace engine::gl {

bool DepthCopy::Copy(int x, int y, int width, int height) {
#ifdef __EMSCRIPTEN__
    // WebGL2 copies no depth out of the window's framebuffer and reads no texture back, and
    // nothing the game draws samples this texture: the browser build goes without it.
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    return false;
#else
    if (failed_ || width <= 0 || height <= 0) return false;
    // The driver's answer is asked for once per texture, not every frame (it stalls the GPU).
    bool fresh = !texture_ || width != width_ || height != height_;
    if (fresh) {
        constexpr int kMaxStaleErrors = 8;
        for (int i = 0; i < kMaxStaleErrors && glGetError() != GL_NO_ERROR; ++i) {
        }
        Release();
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        width_ = width;
        height_ = height;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!fresh || glGetError() == GL_NO_ERROR) return true;
    Log::Error("renderer: the window's depth cannot be copied into a texture; cameras render no depth texture");
    Release();
    failed_ = true;
    return false;
#endif
}

bool DepthCopy::Read(std::vector<float>& out, int& width, int& height) const {
    if (!texture_) return false;
#ifndef __EMSCRIPTEN__
    out.resize(size_t(width_) * size_t(height_));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
#endif
    width = width_;
    height = height_;
    return true;
}

void DepthCopy::Release() {
    if (texture_) glDeleteTextures(1, &texture_);
    // A zero name makes Read return false and the next Copy start with a new texture.
    texture_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine::gl
