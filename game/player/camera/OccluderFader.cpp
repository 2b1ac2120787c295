/*
 * Finds opaque mesh renderers whose boxes cut a line from the eye to a target, gives them a
 * see-through shader and lowers their alpha a step per Update. Each one is kept in faded_ with its
 * earlier material, which Restore hands back. Until then it goes on fading, even if it no longer
 * hides anything.
 */
#include "game/player/camera/OccluderFader.h"

#include <algorithm>

#include "engine/core/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr std::string_view kSeeThroughShader = "Transparent";
constexpr float kParallel = 1e-6f;

bool IsOpaque(const engine::MeshRenderer& r) {
    const engine::Material* m = r.drawnMaterial();
    return !m || m->shaderInfo().pass == engine::RenderPass::Opaque;
}
}  // namespace

bool OccluderFader::SegmentCrosses(const engine::Bounds& box, const engine::Vec3& from, const engine::Vec3& to) {
    engine::Vec3 lo = box.min(), hi = box.max();
    engine::Vec3 d = to - from;
    // These are fractions of the segment, so a box behind the eye or beyond the target does not
    // count. Each axis narrows the range: 0.4 to 0.6 on x and 0.7 to 0.9 on y leave no overlap,
    // hence a miss.
    float enter = 0, leave = 1;
    const float o[3] = {from.x, from.y, from.z}, dir[3] = {d.x, d.y, d.z};
    const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // Along this axis the segment hardly moves, so it must already lie between the two faces;
        // dividing by such a small number is avoided.
        if (std::fabs(dir[a]) < kParallel) {
            if (o[a] < mins[a] || o[a] > maxs[a]) return false;
            continue;
        }
        float t0 = (mins[a] - o[a]) / dir[a], t1 = (maxs[a] - o[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

void OccluderFader::Update(const engine::Vec3& eye, const std::vector<engine::Vec3>& targets,
                           const engine::SceneObject* subject, float dt) {
    engine::FindAll(renderers_);
    for (engine::MeshRenderer* r : renderers_) {
        // This also passes over renderers that an earlier call made see-through, so none is listed
        // twice.
        if (!IsOpaque(*r)) continue;
        if (subject && (r->sceneObject() == subject || r->transform().IsChildOf(&subject->transform()))) continue;
        engine::Bounds box = r->bounds();
        // A box the eye sits in (a background wall, the sky dome) is not in front of anything.
        if (box.Contains(eye)) continue;
        bool hides = std::any_of(targets.begin(), targets.end(),
                                 [&](const engine::Vec3& t) { return SegmentCrosses(box, eye, t); });
        if (!hides) continue;
        Faded f;
        f.renderer = r;
        // The old look has to be saved before SetShader changes the renderer's own material.
        f.shared = r->sharedMaterial();
        if (r->hasOwnMaterial()) f.own = r->material();
        f.startAlpha = r->drawnMaterial() ? r->drawnMaterial()->color().a : 1;
        f.alpha = f.startAlpha;
        r->material().SetShader(std::string(kSeeThroughShader));
        faded_.push_back(std::move(f));
    }
    float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    for (Faded& f : faded_) {
        if (!f.renderer) continue;
        // Scaling by the starting alpha makes all fades take equally long. With dt 0.05,
        // fadeSeconds 0.25 and a start of 1, alpha goes 0.8, 0.6, 0.4 and then stops at 0.25.
        f.alpha = std::max(fadedAlpha * f.startAlpha, f.alpha - step * f.startAlpha);
        engine::Material& m = f.renderer->material();
        engine::Color c = m.color();
        c.a = f.alpha;
        m.SetColor(c);
    }
}

void OccluderFader::Restore() {
    for (Faded& f : faded_) {
        if (!f.renderer) continue;
        if (f.own)
            f.renderer->material() = *f.own;
        else
            f.renderer->SetSharedMaterial(f.shared);
    }
    faded_.clear();
}
