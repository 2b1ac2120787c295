/*
 * Turns a UIDrawList into one vertex buffer and a run of indexed draw calls. Draw first walks the
 * quads on the CPU, filling vertices_ and grouping neighbours into batches_, then uploads the
 * vertices and draws batch by batch under a scissor rectangle. The index buffer holds a fixed
 * two-triangle pattern, so it is refilled just when a list outgrows it. Create must run before
 * Draw, which binds the vertex array set up there.
 */
#include "engine/render/gl/UIPass.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

constexpr int kFloatsPerVertex = 8;  // position 2, uv 2, colour 4
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
constexpr float kNoClip = 1e8f;  // clip rectangles wider than this mean "no clipping"

bool Unclipped(const UIQuad& q) {
    return q.clipMin.x <= -kNoClip && q.clipMin.y <= -kNoClip && q.clipMax.x >= kNoClip && q.clipMax.y >= kNoClip;
}

}  // namespace

bool UIPass::Create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is part of the vertex array's state, so binding vao_ later brings
    // ibo_ back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return vao_ != 0;
}

void UIPass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    // With the count back at 0, the first Draw after another Create fills the new index buffer.
    indexQuads_ = 0;
}

void UIPass::EnsureIndexCapacity(size_t quads) {
    if (quads <= indexQuads_) return;
    // Doubling keeps refills rare: with room for 100 quads, a list of 120 grows it to 200.
    size_t capacity = std::max(quads, indexQuads_ * 2);
    indices_.resize(capacity * kIndicesPerQuad);
    for (size_t q = 0; q < capacity; ++q) {
        // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7, two triangles sharing a
        // diagonal.
        uint32_t b = uint32_t(q * kVerticesPerQuad);
        uint32_t pattern[kIndicesPerQuad] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(pattern, pattern + kIndicesPerQuad, indices_.begin() + long(q * kIndicesPerQuad));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    indexQuads_ = capacity;
}

int UIPass::Draw(const UIDrawList& list, Vec2 screen, Vec2 origin, const UIProgram& program, GpuCache& cache,
                 GLuint whiteTexture, GLuint sampler, uint64_t frame) {
    vertices_.clear();
    batches_.clear();
    GLsizei quads = 0;
    for (const UIQuad& q : list.quads) {
        if (q.color.a <= 0 || q.max.x <= q.min.x || q.max.y <= q.min.y) continue;
        GLuint tex = q.image && !q.image->IsEmpty() ? cache.TextureFor(*q.image, frame) : whiteTexture;
        // Unclipped quads take the screen rectangle, so they compare equal and can share a batch.
        Vec2 cmin = Unclipped(q) ? Vec2{0, 0} : q.clipMin, cmax = Unclipped(q) ? screen : q.clipMax;
        // Comparing with just the last batch keeps the back-to-front order: textures A, A, B, A
        // give three batches, not two.
        if (batches_.empty() || batches_.back().texture != tex || !(batches_.back().clipMin == cmin) ||
            !(batches_.back().clipMax == cmax))
            batches_.push_back({tex, cmin, cmax, quads, 0});
        // Corners counter-clockwise from the bottom-left; uv (0, 0) is the image's top-left.
        float corners[kVerticesPerQuad][4] = {{q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
                                              {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
                                              {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y},
                                              {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y}};
        for (const auto& c : corners) {
            float v[kFloatsPerVertex] = {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a};
            vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
        }
        ++batches_.back().quadCount;
        ++quads;
    }
    if (quads == 0) return 0;
    glUseProgram(program.id);
    glUniform2f(program.screen, screen.x, screen.y);
    glBindVertexArray(vao_);
    // Must follow the vertex array bind: growing the buffer binds ibo_, and that binding lands in
    // whichever vertex array is current.
    EnsureIndexCapacity(size_t(quads));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glBindSampler(kMainTexUnit, sampler);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    glEnable(GL_SCISSOR_TEST);
    int calls = 0;
    for (const Batch& b : batches_) {
        // Rounding outwards keeps partly covered pixels: a clip from 10.4 to 20.2 becomes 10 to
        // 21, 11 pixels wide.
        int x0 = int(std::floor(std::max(b.clipMin.x, 0.0f))), y0 = int(std::floor(std::max(b.clipMin.y, 0.0f)));
        int x1 = int(std::ceil(std::min(b.clipMax.x, screen.x))), y1 = int(std::ceil(std::min(b.clipMax.y, screen.y)));
        // A clip rectangle off the screen ends up empty or inverted here, and glScissor rejects
        // negative sizes.
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(int(origin.x) + x0, int(origin.y) + y0, x1 - x0, y1 - y0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The last argument is a byte offset into the index buffer: a batch starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, b.quadCount * kIndicesPerQuad, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(b.firstQuad) * kIndicesPerQuad * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine::gl
