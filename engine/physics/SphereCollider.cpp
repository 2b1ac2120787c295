/*
 * Builds the scaled local geometry of a sphere from its centre and radius, and reports radius
 * changes to the base class through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ShapeGeometry SphereCollider::LocalGeometry() const {
    Vec3 s = AbsoluteScale();
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Sphere;
    g.position = Scale(center(), transform().lossyScale());
    // With s = (1, 3, 2) a radius of -0.5 gives 0.5 * 3 = 1.5.
    g.dims.x = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return g;
}

void SphereCollider::RegisterType() {
    Reflect<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
