// ProjectileArc: the trajectory preview drawn while the player aims. A line in its object's
// vertical plane, turned to the aim; its colour tells whether a shot would go off (bullets
// left) or not.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

class ProjectileArc : public engine::Component {
public:
    int iterations = 20;
    engine::Color errorColor{1, 0.25f, 0.2f, 0.8f};
    engine::Color initialColor;  // the line's colour at creation
    engine::Ref<engine::LineRenderer> lineRenderer;  // filled at creation: the line on this object
    float previewDistance = 6;  // world units of flight shown from the muzzle

    static void RegisterType();

    // `angle` in radians above the plane of `direction`; `gravity` in world units per second².
    void UpdateArc(float speed, float distance, float gravity, float angle, const engine::Vec3& direction, bool valid);

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    std::vector<engine::Vec2> points_;
    std::vector<engine::Vec3> local_;
};
