/*
 * Joins posed and tinted parts into one mesh and records, for each blend shape, how far every
 * vertex and normal must move. AddPart appends to all vertex arrays and all shape offsets
 * together, so their lengths stay equal after each call. Build then returns a named copy with its
 * bounds computed.
 */
#include "engine/render/MeshBuilder.h"

namespace engine {

// Dividing by the scale keeps normals perpendicular to stretched surfaces. With scale (2, 1, 1),
// the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then (0.447, 0.894, 0) once normalised,
// before any rotation.
Vec3 TransformNormal(const MeshPartPose& pose, const Vec3& n) {
    // A flattened axis contributes 0, which avoids dividing by zero.
    auto inverse = [](float s) { return std::fabs(s) > kEpsilon ? 1.0f / s : 0.0f; };
    Vec3 scaled{n.x * inverse(pose.scale.x), n.y * inverse(pose.scale.y), n.z * inverse(pose.scale.z)};
    // If hardly anything is left, as with scale (0, 0, 0), the original normal is used, because a
    // near-zero vector has no usable direction.
    if (scaled.SqrLength() < kEpsilon) scaled = n;
    return (pose.rotation * scaled).Normalized();
}

MeshBuilder::MeshBuilder(std::vector<std::string> blendShapeNames) {
    for (std::string& name : blendShapeNames) mesh_.blendShapes.push_back({std::move(name), {}, {}});
}

void MeshBuilder::AddPart(const Mesh& part, const MeshPartPose& pose, const Color& color,
                          const std::vector<std::optional<MeshPartPose>>& shapePoses) {
    // Must be taken before the vertices are added. With 24 vertices already present, the part's
    // index 3 becomes 27.
    uint32_t base = uint32_t(mesh_.positions.size());
    Mat4 m = pose.Matrix();
    size_t n = part.positions.size();
    for (size_t i = 0; i < n; ++i) {
        mesh_.positions.push_back(m.MultiplyPoint3x4(part.positions[i]));
        mesh_.normals.push_back(TransformNormal(pose, i < part.normals.size() ? part.normals[i] : Vec3::Up()));
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
        Color c = i < part.colors.size() ? part.colors[i] : Color::White();
        mesh_.colors.push_back(c * color);
    }
    for (uint32_t idx : part.indices) mesh_.indices.push_back(base + idx);
    for (size_t s = 0; s < mesh_.blendShapes.size(); ++s) {
        BlendShape& shape = mesh_.blendShapes[s];
        const std::optional<MeshPartPose>* target = s < shapePoses.size() ? &shapePoses[s] : nullptr;
        if (!target || !target->has_value()) {
            // Zero offsets are still needed for parts the shape doesn't move, since Mesh::Validate
            // requires one per vertex.
            shape.deltaPositions.insert(shape.deltaPositions.end(), n, Vec3{});
            shape.deltaNormals.insert(shape.deltaNormals.end(), n, Vec3{});
            continue;
        }
        const MeshPartPose& to = **target;
        Mat4 tm = to.Matrix();
        for (size_t i = 0; i < n; ++i) {
            Vec3 normal = i < part.normals.size() ? part.normals[i] : Vec3::Up();
            // The offset is measured from the placed vertex: a point at y 1.4 that the shape puts
            // at 1.6 stores 0.2.
            shape.deltaPositions.push_back(tm.MultiplyPoint3x4(part.positions[i]) - mesh_.positions[base + i]);
            shape.deltaNormals.push_back(TransformNormal(to, normal) - mesh_.normals[base + i]);
        }
    }
    ++parts_;
}

Mesh MeshBuilder::Build(std::string name) {
    // Copying leaves the builder intact, so more parts can follow and a later Build returns a
    // separate mesh with its own id.
    Mesh out = mesh_;
    out.name = std::move(name);
    out.MarkChanged();
    return out;
}

}  // namespace engine
