/*
 * Shifts a camera position in x and y so that the rectangle seen at one depth fits inside cached
 * world bounds. Confine gets the bounds through RefreshCache, measures the rectangle along the
 * world axes and clamps its centre.
 */
#include "engine/camera/Confiner2D.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

bool Confiner2D::RefreshCache() {
    const PolygonShape2D* shape = boundingShape2D.Get();
    if (cacheValid_ && shape == cachedShape_) return hasBounds_;
    cachedShape_ = shape;
    cacheValid_ = true;
    // Having no shape or no points is cached too, so points added later go unnoticed until the
    // cache is invalidated.
    hasBounds_ = shape && shape->GetWorldBounds(min_, max_);
    planeZ_ = shape ? shape->transform().position().z : 0.0f;
    return hasBounds_;
}

Vec3 Confiner2D::Confine(const Vec3& cameraPosition, const Quat& rotation, const LensSettings& lens, float aspect,
                         const Vec3* target) {
    if (!RefreshCache()) return cameraPosition;
    const Vec3 forward = rotation * Vec3::Forward(), right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
    float depth = 0;
    if (target) {
        depth = Dot(*target - cameraPosition, forward);
    } else if (std::fabs(forward.z) > kEpsilon) {
        depth = (planeZ_ - cameraPosition.z) / forward.z;
    }
    // A target behind the camera gives a negative depth, which would turn the extents negative.
    depth = std::max(depth, lens.nearClipPlane);

    const float halfHeight = depth * std::tan(lens.fieldOfView * kDeg2Rad * 0.5f);
    const float halfWidth = halfHeight * aspect;
    const Vec3 centre = cameraPosition + forward * depth;
    // Half size of the world-aligned box around the possibly rolled view; a roll of 90 degrees
    // swaps width and height.
    const float extent[2] = {std::fabs(right.x) * halfWidth + std::fabs(up.x) * halfHeight,
                             std::fabs(right.y) * halfWidth + std::fabs(up.y) * halfHeight};
    const float lo[2] = {min_.x, min_.y}, hi[2] = {max_.x, max_.y};
    Vec3 p = cameraPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float c = centre[axis];
        float from = lo[axis] + extent[axis], to = hi[axis] - extent[axis];
        // With bounds 0 to 20 and extent 4, a centre at 18 is clamped to 16 and the camera moves
        // by -2. With extent 12 the range is inverted (12 to 8), so the centre goes to 10.
        float fitted = from > to ? (lo[axis] + hi[axis]) * 0.5f : Clamp(c, from, to);
        p[axis] += fitted - c;
    }
    return p;
}

void Confiner2D::RegisterType() {
    Reflect<Confiner2D>("Confiner2D").Field("boundingShape2D", &Confiner2D::boundingShape2D);
}

}  // namespace engine
