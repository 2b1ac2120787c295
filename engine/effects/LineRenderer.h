// LineRenderer: a camera-facing ribbon through given points (aiming arcs, laser lines).
// Width and colour run from the start values at the first point to the end values at the
// last. Points are in world space, or in the object's space when useWorldSpace is false.
#pragma once

#include <vector>

#include "engine/effects/StripGeometry.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class LineRenderer : public RenderComponent {
public:
    static void RegisterType();
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;  // joins the last point back to the first

    void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
    void SetPosition(int index, const Vec3& p);
    void SetPositionCount(int count) { positions_.resize(size_t(std::max(count, 0))); }
    int positionCount() const { return int(positions_.size()); }
    Vec3 GetPosition(int index) const { return positions_[size_t(index)]; }
    const std::vector<Vec3>& positions() const { return positions_; }

    Bounds bounds() const override;
    void AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const override;
    std::string_view defaultShader() const override { return "Particle"; }

private:
    void BuildStrip() const;

    std::vector<Vec3> positions_;
    mutable std::vector<StripPoint> strip_;
};

}  // namespace engine
