// TrailRenderer: a ribbon left behind a moving object. While `emitting`, a point is dropped
// whenever the object has moved minVertexDistance from the last one; each point lives `time`
// seconds; the ribbon runs from the object (the head) through the points to the oldest one.
// Width and colour follow widthCurve and colorGradient from the head (0) to the tail (1, a
// point `time` seconds old). Points live in a fixed pool of maxPoints: no allocation per
// frame. Stepped by the EffectsSystem after OnLateUpdate.
#pragma once

#include <vector>

#include "engine/effects/Curve.h"
#include "engine/effects/Gradient.h"
#include "engine/effects/StripGeometry.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class TrailRenderer : public RenderComponent {
public:
    static void RegisterType();
    float time = 5.0f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between dropped points
    Curve widthCurve;                // multiplies widthMultiplier, head to tail
    float widthMultiplier = 1.0f;    // world units
    Gradient colorGradient;          // head to tail
    bool emitting = true;
    bool useUnscaledTime = false;  // point ages in real time (keeps its length in slow motion)
    int maxPoints = 256;           // the oldest point goes when the pool is full

    ~TrailRenderer() override;

    // Forgets every point (a pooled object reused elsewhere draws no streak back).
    void Clear();
    int positionCount() const { return int(points_.size()); }
    Vec3 GetPosition(int index) const { return points_[size_t(index)].position; }  // 0 is the oldest

    // Drops and expires points (the EffectsSystem calls it each frame).
    void Step();

    Bounds bounds() const override;
    void AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const override;
    std::string_view defaultShader() const override { return "Particle"; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        double born = 0;
    };
    double Now() const;
    void BuildStrip() const;

    std::vector<Point> points_;
    mutable std::vector<StripPoint> strip_;
    bool registered_ = false;
};

}  // namespace engine
