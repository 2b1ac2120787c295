// A sphere collider: `radius` (local units, default 0.5) around `center`. Under non-uniform
// scale the largest axis scale applies.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void RegisterType();
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeGeometry LocalGeometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
