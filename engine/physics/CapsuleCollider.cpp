/*
 * Reduces radius, height and direction to an axis index, a scaled radius and half the length of
 * the straight part between the caps. The setters store values as given; signs and short heights
 * are dealt with when LocalGeometry runs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {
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
    Vec3 s = AbsoluteScale();
    int axis = int(direction_);
    // Wrapping finds the two cross axes: for axis 2 they are 0 and 1.
    float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Capsule;
    g.axis = axis;
    g.position = Scale(center(), transform().lossyScale());
    g.dims.x = std::fabs(radius_) * radial;
    // Height 2 and radius 0.5 at unit scale give 1 - 0.5 = 0.5; heights under two radii give 0, a
    // sphere.
    g.dims.y = std::max(0.0f, std::fabs(height_) * s[axis] * 0.5f - g.dims.x);
    return g;
}

void CapsuleCollider::RegisterType() {
    Reflect<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
