// Small static vector helpers shared by the player, enemies, patrols and game flow: tolerant
// comparisons and polar conversion. Angles are degrees counter-clockwise from +x.
#pragma once
#include "engine/core/Math.h"

class yMath {
public:
    // A + (B - A)·t per component; t is not clamped.
    static engine::Vec3 Lerp(const engine::Vec3& A, const engine::Vec3& B, float t);
    // False for a negative error, even for equal inputs.
    static bool Approximately(const engine::Vec3& A, const engine::Vec3& B, float error);
    static bool Approximately(float A, float B, float error);
    // (length, angle): angle in [0, 360), except straight down, which is -90; (0, 0) for zero.
    static engine::Vec2 CartesianToPolar(const engine::Vec2& vec);
    static engine::Vec2 CartesianToPolar(float x, float y) { return CartesianToPolar(engine::Vec2{x, y}); }
    // vec = (r, angle in degrees) -> (r cos, r sin).
    static engine::Vec2 PolarToCartesian(const engine::Vec2& vec);
    static engine::Vec2 PolarToCartesian(float r, float angle) { return PolarToCartesian(engine::Vec2{r, angle}); }
};
