#include "engine/physics/BoxCollider.h"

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

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ShapeGeometry BoxCollider::LocalGeometry() const {
    Vec3 s = AbsScale(*this);
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Box;
    g.position = Scale(center(), transform().lossyScale());
    g.dims = Scale(size_, s) * 0.5f;
    g.dims = {std::fabs(g.dims.x), std::fabs(g.dims.y), std::fabs(g.dims.z)};
    return g;
}

}  // namespace engine
