// RenderComponent: the base of everything the renderer draws (mesh renderers, particle
// systems, trails, lines). It carries the material (shared asset or the renderer's own
// instance), the shadow switches and the world bounds used for frustum culling. Enabled
// components register with the Renderer system; headless runs never touch the GPU.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Mesh;

// What a camera looks from, for geometry that faces it (billboards, strips).
struct ViewInfo {
    Vec3 position;
    Vec3 right, up, forward;  // unit vectors of the camera
};

// One vertex of camera-facing effect geometry, in world space; triangles, three per face.
struct EffectVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

class RenderComponent : public Component, public Animatable {
public:
    static void RegisterType();
    bool castShadows = true;
    bool receiveShadows = true;
    // Drawing order inside the background, transparent and additive passes: lower first
    // (background layers: the farthest layer has the lowest value). Ties: farther first.
    int sortingOrder = 0;

    ~RenderComponent() override;

    // The asset this renderer shows; nullptr draws the default white Lit material.
    const Material* sharedMaterial() const { return shared_; }
    // Replaces the asset and drops this renderer's own instance.
    void SetSharedMaterial(const Material* material);
    // This renderer's own copy of the material (made from the shared one on first call);
    // changing it changes nothing else.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // What gets drawn: the own instance if any, else the shared asset, else nullptr.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_; }

    // World-space box around what this draws.
    virtual Bounds bounds() const = 0;
    // The mesh to draw, for mesh renderers; nullptr for effect geometry.
    virtual const Mesh* drawnMesh() const { return nullptr; }
    // Effects: appends camera-facing triangles in world space. Meshes append nothing.
    virtual void AppendGeometry(const ViewInfo& /*view*/, std::vector<EffectVertex>& /*out*/) const {}
    // The shader used when no material is set.
    virtual std::string_view defaultShader() const { return "Lit"; }

    // Register with / leave the Renderer; subclasses that override them call these first.
    void OnEnable() override;
    void OnDisable() override;

    // Animated properties: "material.<name>" (a float) and "material.<name>.<x|y|z|w|r|g|b|a>"
    // (one channel of a vector or colour) on this renderer's own instance.
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

private:
    const Material* shared_ = nullptr;
    std::unique_ptr<Material> own_;
    bool registered_ = false;
};

// True when the renderer's world bounds meet the camera's view frustum (all six planes).
bool IsVisibleFrom(const RenderComponent& renderer, const Camera& camera);

}  // namespace engine
