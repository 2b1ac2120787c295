// SkinnedMeshRenderer: a mesh renderer whose mesh carries blend shapes (the character's head
// shapes). Each shape has a weight from 0 (base mesh) to 100 (the shape's full offsets); the
// drawn mesh is the base plus each shape's offsets times weight / 100, recomputed on the CPU
// only when a weight or the mesh changes. Data may give the starting weights
// ("blendShapeWeights": [100, 0]).
#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void RegisterType();
    static constexpr float kMaxWeight = 100.0f;

    using MeshRenderer::MeshRenderer;

    int blendShapeCount() const { return mesh ? mesh->blendShapeCount() : 0; }
    // weight is clamped to 0..100; an index without a shape is ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    const Mesh* drawnMesh() const override;

    // Also "blendShape.<index>" (0..100).
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

private:
    bool AnyWeight() const;
    void Morph() const;

    std::vector<float> weights_;
    mutable Mesh morphed_;
    mutable uint64_t morphedFrom_ = 0;     // id of the mesh morphed_ was made from
    mutable uint32_t morphedVersion_ = 0;  // its version then
    mutable bool dirty_ = true;
};

}  // namespace engine
