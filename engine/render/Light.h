// Light: the scene's directional light. It shines along its transform's forward (+z); the
// renderer uses the first enabled light and, when `shadows` is on, gives it a shadow map that
// covers the view of each camera up to `shadowDistance`.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    static void RegisterType();
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: shadows invisible, 1: only ambient light in shadow
    float shadowDistance = 40.0f;  // world units in front of the camera that receive shadows
    float shadowBias = 0.02f;      // world units the receiver is pushed along its normal

    ~Light() override;
    Vec3 direction() const;  // unit, world space

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
