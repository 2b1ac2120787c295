// Where a directional light's shadow map looks: an orthographic box along the light that
// holds the camera's view from its near plane to `distance` (plus room towards the light for
// casters outside the view), snapped to whole shadow-map texels so the shadows of a camera
// that moves without turning do not shimmer.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

struct ShadowFrame {
    Mat4 lightViewProj;   // world -> [-1, 1] cube of the shadow map
    float texelSize = 0;  // world units per shadow-map texel
};

// World units the box reaches towards the light beyond the view (tall casters out of sight).
constexpr float kShadowCasterMargin = 50.0f;

ShadowFrame FitDirectionalShadow(const Camera& camera, const Vec3& lightDirection, float distance, int mapSize);

}  // namespace engine
