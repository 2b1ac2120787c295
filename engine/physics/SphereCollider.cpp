#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {
namespace {
Vec3 AbsScale(const Collider& c) {
    Vec3 s = c.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ShapeGeometry SphereCollider::LocalGeometry() const {
    Vec3 s = AbsScale(*this);
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Sphere;
    g.position = Scale(center(), transform().lossyScale());
    g.dims.x = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return g;
}

}  // namespace engine
