// MeshBuilder: composes one mesh from parts (a mesh placed by a local pose and tinted by a
// colour). A part may take another pose at full weight of a blend shape; the difference
// becomes that shape's vertex offsets, so a head can grow rounder or ears shrink away.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct MeshPartPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Mat4 Matrix() const { return Mat4::TRS(position, rotation, scale); }
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<std::string> blendShapeNames = {});

    // shapePoses[i], when present, is the part's pose at weight 100 of blend shape i; a part
    // without one does not move with that shape. Extra entries are ignored.
    void AddPart(const Mesh& part, const MeshPartPose& pose, const Color& color,
                 const std::vector<std::optional<MeshPartPose>>& shapePoses = {});
    int partCount() const { return parts_; }
    Mesh Build(std::string name);

private:
    Mesh mesh_;
    int parts_ = 0;
};

// A vertex and its normal moved by a pose (normals by the inverse transpose, so non-uniform
// scale keeps them perpendicular; a zero scale axis leaves the normal merely rotated).
Vec3 TransformNormal(const MeshPartPose& pose, const Vec3& normal);

}  // namespace engine
