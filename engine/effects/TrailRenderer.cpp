/*
 * Keeps a time-ordered list of places the object has been and draws it as a ribbon. Step expires
 * old points and drops new ones, while bounds and AppendGeometry each rebuild the shared strip_
 * from those points and the object's current position. Registration with the EffectsSystem follows
 * enabling and disabling.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine {

// OnDisable clears registered_, so this unregisters only an object destroyed while still
// registered, and only if the engine still exists.
TrailRenderer::~TrailRenderer() {
    if (registered_ && Engine::Exists())
        if (auto* fx = Engine::Get().FindSystem<EffectsSystem>()) fx->Unregister(this);
}

// A point's birth and its age must be read from the same clock, so both go through here.
double TrailRenderer::Now() const { return useUnscaledTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Step() {
    double now = Now();
    // Points are appended in time order, so the expired ones sit at the front and the scan stops
    // at the first live one.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].born > double(time)) ++expired;
    points_.erase(points_.begin(), points_.begin() + long(expired));
    // Expiry comes first, so a trail that has stopped emitting still shrinks away.
    if (!emitting) return;
    Vec3 here = transform().position();
    if (!points_.empty() && Distance(points_.back().position, here) < minVertexDistance) return;
    // Dropping the oldest before adding keeps the list within maxPoints.
    if (int(points_.size()) >= std::max(maxPoints, 1)) points_.erase(points_.begin());
    points_.push_back({here, now});
}

void TrailRenderer::BuildStrip() const {
    strip_.clear();
    double now = Now();
    // Avoids dividing by zero when time is 0. With time 5, a point aged 2 s samples the curves at
    // 0.4.
    float life = std::max(time, kEpsilon);
    auto add = [&](const Vec3& p, double age) {
        float t = Clamp01(float(age) / life);
        strip_.push_back({p, widthCurve.Evaluate(t) * widthMultiplier, colorGradient.Evaluate(t)});
    };
    // Newest first: the head is where the object is now.
    if (emitting && !points_.empty()) add(transform().position(), 0);
    for (size_t i = points_.size(); i-- > 0;) add(points_[i].position, now - points_[i].born);
}

Bounds TrailRenderer::bounds() const {
    BuildStrip();
    // Fewer than two strip points draw nothing, so the box shrinks to the object's position.
    return strip_.size() < 2 ? Bounds(transform().position(), Vec3::Zero()) : StripBounds(strip_);
}

void TrailRenderer::AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const {
    BuildStrip();
    AppendStrip(view, strip_, out);
}

void TrailRenderer::OnEnable() {
    RenderComponent::OnEnable();
    Engine::Get().System<EffectsSystem>().Register(this);
    registered_ = true;
    points_.reserve(size_t(std::max(maxPoints, 1)));
    // One extra place for the head, which is not a stored point.
    strip_.reserve(size_t(std::max(maxPoints, 1)) + 1);
}

void TrailRenderer::OnDisable() {
    RenderComponent::OnDisable();
    if (auto* fx = Engine::Get().FindSystem<EffectsSystem>()) fx->Unregister(this);
    registered_ = false;
}

void TrailRenderer::RegisterType() {
    Reflect<TrailRenderer>("TrailRenderer")
        .Base<RenderComponent>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("widthCurve", &TrailRenderer::widthCurve)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .Field("maxPoints", &TrailRenderer::maxPoints);
}

}  // namespace engine
