/*
 * Builds the world-to-clip matrix of a directional light's shadow map. The eight corners of the
 * camera's view, cut off at the shadow distance, are measured along three axes built from the
 * light's direction, and their bounds become an orthographic box. The box is made square and its
 * centre snapped to a grid before the matrix is filled in.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::array<Vec3, 8> ViewCorners(const Camera& camera, float distance) {
    const Transform& t = camera.transform();
    Vec3 pos = t.position(), fwd = t.forward(), right = t.right(), up = t.up();
    float nearZ = camera.nearClipPlane;
    // Keeps the far distance from falling below the near plane when the shadow distance is the
    // shorter of the two.
    float farZ = std::max(std::min(camera.farClipPlane, distance), nearZ + kEpsilon);
    std::array<Vec3, 8> corners;
    int i = 0;
    for (float d : {nearZ, farZ}) {
        float halfH =
            camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * kDeg2Rad * 0.5f) * d;
        float halfW = halfH * camera.aspect();
        Vec3 centre = pos + fwd * d;
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f}) corners[size_t(i++)] = centre + right * (sx * halfW) + up * (sy * halfH);
    }
    return corners;
}

}  // namespace

ShadowFrame FitDirectionalShadow(const Camera& camera, const Vec3& lightDirection, float distance, int mapSize) {
    Vec3 f = lightDirection.Normalized();
    if (f.SqrLength() < kEpsilon) f = -Vec3::Up();
    // A nearly vertical light is almost parallel to Up, and their cross product would shrink
    // towards zero, so Right takes over.
    Vec3 helper = std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    Vec3 r = Cross(helper, f).Normalized();
    Vec3 u = Cross(f, r);
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vec3& c : ViewCorners(camera, distance)) {
        Vec3 l{Dot(r, c), Dot(u, c), Dot(f, c)};
        lo = Min(lo, l);
        hi = Max(hi, l);
    }
    // Light travels along +f, so lower z is nearer the light and the margin extends only that
    // side.
    lo.z -= kShadowCasterMargin;
    // A square footprint keeps the texel size independent of the view's orientation.
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    int size = std::max(mapSize, 1);
    float texel = extent / float(size);
    Vec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    if (texel > kEpsilon) {
        // With a texel of 0.02, a centre of 1.237 becomes floor(61.85) * 0.02 = 1.22.
        centre.x = std::floor(centre.x / texel) * texel;
        centre.y = std::floor(centre.y / texel) * texel;
    }
    float half = extent * 0.5f + texel;  // a texel of slack for the snapping
    float sx = 1.0f / std::max(half, kEpsilon), sz = 2.0f / std::max(hi.z - lo.z, kEpsilon);
    ShadowFrame out;
    Mat4& m = out.lightViewProj;
    for (int c = 0; c < 3; ++c) {
        m.m[c][0] = sx * r[c];
        m.m[c][1] = sx * u[c];
        m.m[c][2] = sz * f[c];
        m.m[c][3] = 0;
    }
    m.m[3][0] = -centre.x * sx;
    m.m[3][1] = -centre.y * sx;
    m.m[3][2] = -(hi.z + lo.z) / std::max(hi.z - lo.z, kEpsilon);
    m.m[3][3] = 1;
    out.texelSize = half * 2.0f / float(size);
    return out;
}

}  // namespace engine
