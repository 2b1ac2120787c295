// Mesh: triangles on the CPU (positions, normals, uvs, vertex colours, indices) plus optional
// blend shapes. Built by the primitive generators, the mesh builder or the mesh asset loader;
// the renderer uploads it to the GPU on first use and again whenever `version()` changes.
// Winding: a triangle's front face is the one its vertices circle counter-clockwise around,
// in the right-hand sense of Cross(b - a, c - a) (which points out of a closed mesh).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

// Per-vertex offsets that a weight of 100 adds to the base mesh (a weight of 0 adds nothing).
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;  // one per vertex
    std::vector<Vec3> deltaNormals;    // one per vertex
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // unit length, one per vertex
    std::vector<Vec2> uvs;          // one per vertex; (0, 0) is the texture's top-left
    std::vector<Color> colors;      // one per vertex; multiplies the material colour
    std::vector<uint32_t> indices;  // triangles
    std::vector<BlendShape> blendShapes;
    // Stands in for a mesh that could not be loaded: drawn in magenta whatever the material.
    bool placeholder = false;

    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    int vertexCount() const { return int(positions.size()); }
    int indexCount() const { return int(indices.size()); }
    int blendShapeCount() const { return int(blendShapes.size()); }
    // Index of the blend shape with this name, or -1.
    int FindBlendShape(std::string_view shapeName) const;

    // Local-space box around the base vertices (as of the last MarkChanged).
    const Bounds& bounds() const { return bounds_; }
    // Call after editing the arrays: recomputes the bounds and makes the renderer upload again.
    void MarkChanged();
    uint32_t version() const { return version_; }
    // Unique for the life of the program; the renderer's GPU cache is keyed by it.
    uint64_t id() const { return id_; }

    // Fills missing uvs/colours with defaults; false (with the reason) when the arrays disagree
    // in length or an index points past the vertices.
    bool Validate(std::string* why = nullptr) const;
    void FillMissingAttributes();

    // The renderer marks a mesh it has uploaded, so that destroying it frees the GPU copy.
    void MarkUploaded() const { uploaded_ = true; }
    // Ids of uploaded meshes destroyed since the last call (the renderer drains it each frame).
    static void TakeReleasedIds(std::vector<uint64_t>& out);

private:
    Bounds bounds_;
    uint32_t version_ = 1;
    uint64_t id_;
    mutable bool uploaded_ = false;
};

}  // namespace engine
