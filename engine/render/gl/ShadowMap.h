// The depth texture and framebuffer of the directional light's shadow map (internal).
#pragma once

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class ShadowMap {
public:
    // (Re)creates the map when the size changed; false when the driver refuses the framebuffer.
    bool Ensure(int size);
    void Release();
    void BindForWriting() const;
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
    int failedSize_ = -1;  // a size the driver refused (not retried, not reported again)
};

}  // namespace engine::gl
