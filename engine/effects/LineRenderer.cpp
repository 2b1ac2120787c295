/*
 * Turns a list of points into a ribbon. BuildStrip rebuilds the shared scratch strip_ with world
 * positions, widths and colours, and both bounds and AppendGeometry call it first, so neither
 * relies on the other having run.
 */
#include "engine/effects/LineRenderer.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vec3& p) {
    // An index outside the list is ignored; the list does not grow to fit it.
    if (index >= 0 && size_t(index) < positions_.size()) positions_[size_t(index)] = p;
}

void LineRenderer::BuildStrip() const {
    strip_.clear();
    size_t n = positions_.size();
    if (n == 0) return;
    const Mat4* toWorld = useWorldSpace ? nullptr : &transform().localToWorldMatrix();
    // Closing the loop repeats the first point at the end. Three points give four strip points
    // with t = 0, 1/3, 2/3 and 1, so the repeated one takes the end width and colour. Two points
    // or fewer stay open.
    size_t count = loop && n > 2 ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = positions_[i % n];
        float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
        strip_.push_back(
            {toWorld ? toWorld->MultiplyPoint3x4(p) : p, Lerp(startWidth, endWidth, t), Lerp(startColor, endColor, t)});
    }
}

Bounds LineRenderer::bounds() const {
    BuildStrip();
    // Without points the bounds shrink to zero size at the object's position.
    return strip_.empty() ? Bounds(transform().position(), Vec3::Zero()) : StripBounds(strip_);
}

void LineRenderer::AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const {
    BuildStrip();
    AppendStrip(view, strip_, out);
}

void LineRenderer::RegisterType() {
    Reflect<LineRenderer>("LineRenderer")
        .Base<RenderComponent>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop);
}

}  // namespace engine
