/*
 * Turns a box's edge lengths and its object's scale into the centred, half-extent shape that
 * Collider and the physics world work with.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {
void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ShapeGeometry BoxCollider::LocalGeometry() const {
    Vec3 s = AbsoluteScale();
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Box;
    g.position = Scale(center(), transform().lossyScale());
    g.dims = Scale(size_, s) * 0.5f;
    // Size (2, 1, -4) under scale (1, 3, 1) gives (1, 1.5, -2) above; dropping the signs leaves
    // (1, 1.5, 2).
    g.dims = {std::fabs(g.dims.x), std::fabs(g.dims.y), std::fabs(g.dims.z)};
    return g;
}

void BoxCollider::RegisterType() {
    Reflect<BoxCollider>("BoxCollider").Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace engine
