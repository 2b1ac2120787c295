#include "engine/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"

namespace engine {

namespace {

// What is left of a gap once `damping` seconds have passed.
constexpr float kResidualAfterDamping = 0.01f;
// Screen maths needs the target in front of the camera; closer than this counts as this close.
constexpr float kMinDepth = 1e-3f;

// The fraction of a gap closed in one frame (frame-rate independent).
float FollowFraction(float damping, float deltaTime, bool snap) {
    if (snap || damping <= 0) return 1;
    return 1 - std::pow(kResidualAfterDamping, std::max(0.0f, deltaTime) / damping);
}

// How far (screen fraction) the view should shift so the target, now at s, comes back towards
// `rest`: only beyond the dead zone, damped, and always enough to keep it in the soft zone.
float Correction(float s, float rest, float deadHalf, float softHalf, float follow, bool snap) {
    if (snap) return s - rest;
    float excess = s < rest - deadHalf ? s - (rest - deadHalf) : (s > rest + deadHalf ? s - (rest + deadHalf) : 0);
    float shift = excess * follow;
    float left = s - shift;
    if (left > rest + softHalf) shift = s - (rest + softHalf);
    if (left < rest - softHalf) shift = s - (rest - softHalf);
    return shift;
}

}  // namespace

Vec3 CameraFraming::Place(const Vec3& cameraPosition, const Quat& rotation, const Vec3& target,
                          const LensSettings& lens, float aspect, float deltaTime, bool snap) const {
    const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up(), forward = rotation * Vec3::Forward();
    const Vec3 rel = target + targetOffset - cameraPosition;
    Vec3 p = cameraPosition;

    float depth = Dot(rel, forward);
    const float dz = (depth - cameraDistance) * FollowFraction(damping.z, deltaTime, snap);
    p += forward * dz;
    depth = std::max(depth - dz, kMinDepth);

    const float halfHeight = depth * std::tan(lens.fieldOfView * kDeg2Rad * 0.5f);
    const float halfWidth = halfHeight * aspect;
    const float sx = 0.5f + Dot(rel, right) / (2 * halfWidth);
    const float sy = 0.5f + Dot(rel, up) / (2 * halfHeight);
    const float softHalfX = std::max(softZoneWidth, deadZoneWidth) * 0.5f;
    const float softHalfY = std::max(softZoneHeight, deadZoneHeight) * 0.5f;
    const float cx =
        Correction(sx, screenX, deadZoneWidth * 0.5f, softHalfX, FollowFraction(damping.x, deltaTime, snap), snap);
    const float cy =
        Correction(sy, screenY, deadZoneHeight * 0.5f, softHalfY, FollowFraction(damping.y, deltaTime, snap), snap);
    return p + right * (cx * 2 * halfWidth) + up * (cy * 2 * halfHeight);
}

void CameraFraming::RegisterType() {
    Reflect<CameraFraming>("CameraFraming")
        .Field("cameraDistance", &CameraFraming::cameraDistance)
        .Field("screenX", &CameraFraming::screenX)
        .Field("screenY", &CameraFraming::screenY)
        .Field("deadZoneWidth", &CameraFraming::deadZoneWidth)
        .Field("deadZoneHeight", &CameraFraming::deadZoneHeight)
        .Field("softZoneWidth", &CameraFraming::softZoneWidth)
        .Field("softZoneHeight", &CameraFraming::softZoneHeight)
        .Field("damping", &CameraFraming::damping)
        .Field("targetOffset", &CameraFraming::targetOffset);
}

}  // namespace engine
