// GPU copies of meshes and images, made on first use and refreshed when the CPU side's
// version changes (internal to engine/render).
#pragma once

#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
};

class GpuCache {
public:
    // Frames a texture may go unused before its GPU copy is freed.
    static constexpr uint64_t kTextureIdleFrames = 600;

    const GpuMesh& MeshFor(const Mesh& mesh);
    // Texture of the image (uploaded again when its version, size or pixel storage changed).
    GLuint TextureFor(const Image& image, uint64_t frame);
    // Frees meshes destroyed on the CPU side and textures unused for a while.
    void Collect(uint64_t frame);
    void Release();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        const uint8_t* pixels = nullptr;
        uint64_t lastUsed = 0;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<const Image*, GpuTexture> textures_;
    std::vector<float> scratch_;
    std::vector<uint64_t> released_;
    std::vector<const Image*> idle_;
};

}  // namespace engine::gl
