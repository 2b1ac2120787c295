/*
 * Implements tolerance checks and the conversion between Cartesian and polar vectors, with the
 * quadrant correction done by hand around atan.
 */
#include "game/player/yMath.h"

#include <cmath>

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kZeroSqrLength = 1e-10f;
constexpr float kStraightDown = -90.0f;
}  // namespace

engine::Vec3 yMath::Lerp(const engine::Vec3& A, const engine::Vec3& B, float t) { return A + (B - A) * t; }

bool yMath::Approximately(const engine::Vec3& A, const engine::Vec3& B, float error) {
    if (error < 0) return false;
    return std::fabs(A.x - B.x) <= error && std::fabs(A.y - B.y) <= error && std::fabs(A.z - B.z) <= error;
}

bool yMath::Approximately(float A, float B, float error) {
    if (error < 0) return false;
    return std::fabs(A - B) <= error;
}

engine::Vec2 yMath::CartesianToPolar(const engine::Vec2& vec) {
    float r = vec.Length();
    // Guards the division below, which for a zero vector would be 0 / 0.
    if (vec.SqrLength() < kZeroSqrLength) return {0, 0};
    // For x = +0 the x <= 0 branch would give -90 + 180 = 90, which is straight up.
    if (vec.x == 0 && vec.y < 0) return {r, kStraightDown};
    // atan covers only -90 to 90, so the branches shift it: (-1, 1) gives -45 + 180 = 135, and (1,
    // -1) gives -45 + 360 = 315.
    float theta = 0;
    // atan(y / 0) is +90 for x = 0 and y > 0, which the first quadrant wants.
    if (vec.x >= 0 && vec.y >= 0)
        theta = std::atan(vec.y / vec.x) * kRadToDeg;
    else if (vec.x <= 0)
        theta = std::atan(vec.y / vec.x) * kRadToDeg + 180.0f;
    else if (vec.x > 0 && vec.y < 0)
        theta = std::atan(vec.y / vec.x) * kRadToDeg + 360.0f;
    return {r, theta};
}

engine::Vec2 yMath::PolarToCartesian(const engine::Vec2& vec) {
    float a = vec.y * kDegToRad;
    return {vec.x * std::cos(a), vec.x * std::sin(a)};
}
