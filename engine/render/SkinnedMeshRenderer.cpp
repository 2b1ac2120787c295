/*
 * Keeps one weight per blend shape and draws either the shared mesh or a private morphed copy of
 * it. A changed weight, set directly or through an animated property, only marks the copy stale;
 * drawnMesh() rebuilds it when next asked. That rebuild writes mutable members from const methods,
 * so even drawnMesh() changes state.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <charconv>

#include "engine/data/Reflect.h"

namespace engine {
namespace {
constexpr std::string_view kBlendPrefix = "blendShape.";

// The digits must run to the very end: "blendShape.2" gives 2, "blendShape.2x" and "blendShape."
// fail. A minus sign parses too, so callers still check the range.
bool ParseIndex(std::string_view property, int& index) {
    if (!property.starts_with(kBlendPrefix)) return false;
    std::string_view digits = property.substr(kBlendPrefix.size());
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return ec == std::errc() && end == digits.data() + digits.size();
}
}  // namespace

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    // weights_ starts empty or as long as the data made it, so a first write may have to grow it.
    if (size_t(index) >= weights_.size()) weights_.resize(size_t(blendShapeCount()), 0.0f);
    float w = Clamp(weight, 0.0f, kMaxWeight);
    if (weights_[size_t(index)] == w) return;
    weights_[size_t(index)] = w;
    dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < weights_.size() && index < blendShapeCount() ? weights_[size_t(index)] : 0.0f;
}

bool SkinnedMeshRenderer::AnyWeight() const {
    int n = blendShapeCount();
    for (int i = 0; i < n && size_t(i) < weights_.size(); ++i)
        if (weights_[size_t(i)] > 0) return true;
    return false;
}

void SkinnedMeshRenderer::Morph() const {
    // Id and version together catch both a swapped mesh and one edited in place.
    bool sameSource = morphedFrom_ == mesh->id() && morphedVersion_ == mesh->version();
    if (!dirty_ && sameSource) return;
    if (!sameSource) {
        morphed_ = *mesh;
        morphedFrom_ = mesh->id();
        morphedVersion_ = mesh->version();
    }
    size_t n = mesh->positions.size();
    // Restart from the base, or offsets would pile up on those of the last morph.
    for (size_t v = 0; v < n; ++v) {
        morphed_.positions[v] = mesh->positions[v];
        morphed_.normals[v] = mesh->normals[v];
    }
    for (size_t s = 0; s < mesh->blendShapes.size() && s < weights_.size(); ++s) {
        // A weight of 25 gives t = 0.25, so an offset of 2 units moves the vertex 0.5.
        float t = weights_[s] / kMaxWeight;
        if (t <= 0) continue;
        const BlendShape& shape = mesh->blendShapes[s];
        for (size_t v = 0; v < n; ++v) {
            morphed_.positions[v] += shape.deltaPositions[v] * t;
            morphed_.normals[v] += shape.deltaNormals[v] * t;
        }
    }
    for (Vec3& normal : morphed_.normals) normal = normal.Normalized();
    morphed_.MarkChanged();
    dirty_ = false;
}

const Mesh* SkinnedMeshRenderer::drawnMesh() const {
    // A null mesh leaves here too, so Morph() can dereference it.
    if (!mesh || !AnyWeight()) return mesh;
    Morph();
    return &morphed_;
}

bool SkinnedMeshRenderer::SetAnimatedFloat(std::string_view property, float value) {
    int index = 0;
    if (!ParseIndex(property, index)) return MeshRenderer::SetAnimatedFloat(property, value);
    if (index < 0 || index >= blendShapeCount()) return false;
    SetBlendShapeWeight(index, value);
    return true;
}

bool SkinnedMeshRenderer::GetAnimatedFloat(std::string_view property, float& value) const {
    int index = 0;
    if (!ParseIndex(property, index)) return MeshRenderer::GetAnimatedFloat(property, value);
    if (index < 0 || index >= blendShapeCount()) return false;
    value = GetBlendShapeWeight(index);
    return true;
}

// blendShapeWeights: the weights the renderer starts with, by shape index (0..100).
void SkinnedMeshRenderer::RegisterType() {
    Reflect<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base<MeshRenderer>()
        .Field("blendShapeWeights", &SkinnedMeshRenderer::weights_);
}

}  // namespace engine
