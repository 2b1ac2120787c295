// A box collider: `size` (full edge lengths, local units, default 1 x 1 x 1) around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void RegisterType();
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

    ShapeGeometry LocalGeometry() const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
