#include "engine/physics/CapsuleCollider.h"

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

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

ShapeGeometry CapsuleCollider::LocalGeometry() const {
    Vec3 s = AbsScale(*this);
    int axis = int(direction_);
    float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Capsule;
    g.axis = axis;
    g.position = Scale(center(), transform().lossyScale());
    g.dims.x = std::fabs(radius_) * radial;
    g.dims.y = std::max(0.0f, std::fabs(height_) * s[axis] * 0.5f - g.dims.x);
    return g;
}

}  // namespace engine
