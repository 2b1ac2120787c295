// A capsule collider: `radius` (default 0.5) and total `height` from tip to tip (default 2,
// never less than two radii) along local axis `direction` (X, Y or Z; default Y), around
// `center`. The radius scales with the larger of the two other axes' scales.
#pragma once

#include "engine/data/EnumNames.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void RegisterType();
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    ShapeGeometry LocalGeometry() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static constexpr EnumName<CapsuleCollider::Direction> values[] = {{CapsuleCollider::Direction::X, "X"},
                                                                      {CapsuleCollider::Direction::Y, "Y"},
                                                                      {CapsuleCollider::Direction::Z, "Z"}};
};

}  // namespace engine
