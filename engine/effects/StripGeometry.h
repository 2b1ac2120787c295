// Camera-facing ribbons through a list of points, for trails and lines.
#pragma once

#include <vector>

#include "engine/render/RenderComponent.h"

namespace engine {

struct StripPoint {
    Vec3 position;  // world
    float width = 1;
    Color color;
};

// Appends two triangles per segment. Each point's ribbon edge is perpendicular to both the
// path and the view, so the ribbon always shows its face. The texture's u is held at 0.5 and
// v runs across the ribbon (soft edges with the default round sprite).
void AppendStrip(const ViewInfo& view, const std::vector<StripPoint>& points, std::vector<EffectVertex>& out);

// World bounds of the points, grown by half the widest width.
Bounds StripBounds(const std::vector<StripPoint>& points);

}  // namespace engine
