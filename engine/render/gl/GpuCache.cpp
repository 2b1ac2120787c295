/*
 * Keeps GPU copies of meshes and images and uploads them again when their source changes. Meshes
 * are found by id and compared by version; images are found by address and compared by version,
 * size and pixel pointer. Collect frees what belongs to released meshes and to textures left
 * unused for too long, while Release frees everything. All of it needs the GL context current.
 */
#include "engine/render/gl/GpuCache.h"

#include "engine/render/gl/GlPrograms.h"

namespace engine::gl {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        GLsizei stride = kFloatsPerVertex * sizeof(float);
        auto attrib = [&](GLuint slot, GLint count, int offsetFloats) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(size_t(offsetFloats) * sizeof(float)));
        };
        attrib(kPosition, 3, 0);
        attrib(kNormal, 3, 3);
        attrib(kUv, 2, 6);
        attrib(kColor, 4, 8);
        // These slots advance once per instance but have no buffer yet; BindInstanceAttributes
        // must supply one before the mesh is drawn.
        for (GLuint slot = kInstanceModel; slot <= kInstanceTexST; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
    } else {
        glBindVertexArray(gpu.vao);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer is bound again by hand.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    size_t n = mesh.positions.size();
    scratch_.resize(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
        const Vec3& p = mesh.positions[i];
        // Missing attributes get defaults (normal up, uv zero, colour white), so a mesh with
        // nothing but positions and indices still uploads.
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        for (int k = 0; k < kFloatsPerVertex; ++k) v[k] = values[k];
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Unbinding keeps a later index buffer binding from changing this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(mesh.indices.size());
    gpu.version = mesh.version();
    mesh.MarkUploaded();
}

const GpuMesh& GpuCache::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (gpu.version != mesh.version()) Upload(mesh, gpu);
    return gpu;
}

GLuint GpuCache::TextureFor(const Image& image, uint64_t frame) {
    GpuTexture& t = textures_[&image];
    t.lastUsed = frame;
    // The pixel pointer can reveal replaced storage, or another image at a reused address, even
    // when version and size agree.
    bool same = t.id && t.version == image.version && t.width == image.width && t.height == image.height &&
                t.pixels == image.rgba.data();
    if (same) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The smaller levels derive from the one just uploaded, so they are rebuilt with each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    t.version = image.version;
    t.width = image.width;
    t.height = image.height;
    t.pixels = image.rgba.data();
    return t.id;
}

void GpuCache::Collect(uint64_t frame) {
    released_.clear();
    Mesh::TakeReleasedIds(released_);
    for (uint64_t id : released_) {
        auto it = meshes_.find(id);
        // A mesh that was never looked up here has no entry, so its id is passed over.
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    // Idle images are listed first because erasing inside the loop over textures_ would break its
    // iteration. The pointers serve only as keys and are not dereferenced, so an image may already
    // be gone.
    idle_.clear();
    for (auto& [image, t] : textures_)
        if (frame > t.lastUsed + kTextureIdleFrames) idle_.push_back(image);
    for (const Image* image : idle_) {
        glDeleteTextures(1, &textures_[image].id);
        textures_.erase(image);
    }
}

void GpuCache::Release() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [image, t] : textures_) glDeleteTextures(1, &t.id);
    // Emptying both maps drops the deleted names, so a later lookup creates and uploads its object
    // anew.
    meshes_.clear();
    textures_.clear();
}

}  // namespace engine::gl
