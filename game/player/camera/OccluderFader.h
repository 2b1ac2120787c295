// OccluderFader: keeps a subject in view by fading the opaque scenery that stands between the
// camera and it (a bush, a pillar, a crate in front of the hero at the end of a level). Each
// update the sight lines from the camera to a few points of the subject are tested against the
// drawn boxes of the scene's mesh renderers; what they cross is redrawn see-through and eased
// towards `fadedAlpha`, and gets its own look back on Restore.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class SceneObject;
struct Bounds;
}  // namespace engine

class OccluderFader {
public:
    float fadedAlpha = 0.25f;
    float fadeSeconds = 0.25f;

    // True when the segment from `from` to `to` passes through the box.
    static bool SegmentCrosses(const engine::Bounds& box, const engine::Vec3& from, const engine::Vec3& to);

    // Fades what hides any of `targets` from `eye`; nothing of `subject`'s own hierarchy is faded.
    void Update(const engine::Vec3& eye, const std::vector<engine::Vec3>& targets, const engine::SceneObject* subject,
                float dt);
    void Restore();
    size_t fadedCount() const { return faded_.size(); }

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        const engine::Material* shared = nullptr;
        std::optional<engine::Material> own;  // the renderer's own instance before the fade, if it had one
        float alpha = 1;
        float startAlpha = 1;
    };
    std::vector<Faded> faded_;
    std::vector<engine::MeshRenderer*> renderers_;
};
