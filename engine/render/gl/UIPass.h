// Draws a UIDrawList: quads in screen pixels, back to front, batched while the image and the
// clip rectangle stay the same (internal to engine/render).
#pragma once

#include "engine/render/gl/GlApi.h"

#include <vector>

#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/ui/UIDrawList.h"

namespace engine::gl {

class UIPass {
public:
    bool Create();
    void Release();
    // The screen starts at origin in the framebuffer (the viewport's corner). Returns the
    // number of draw calls made.
    int Draw(const UIDrawList& list, Vec2 screen, Vec2 origin, const UIProgram& program, GpuCache& cache,
             GLuint whiteTexture, GLuint sampler, uint64_t frame);

private:
    struct Batch {
        GLuint texture = 0;
        Vec2 clipMin, clipMax;
        GLsizei firstQuad = 0, quadCount = 0;
    };
    void EnsureIndexCapacity(size_t quads);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexQuads_ = 0;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine::gl
