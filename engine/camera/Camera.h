// Camera: a perspective (or orthographic) view of the scene. It looks along its transform's
// forward (+z) with its right (+x) to the right of the screen and up (+y) at the top; the
// renderer mirrors into GL's view space accordingly (so front faces wind clockwise in GL).
// Screen points are pixels, origin bottom-left; their z is the distance in world units in
// front of the camera, along its forward.
#pragma once

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane n·p + d = 0 with n pointing into the frustum.
struct Plane {
    Vec3 normal;
    float distance = 0;
    float GetDistanceToPoint(const Vec3& p) const { return Dot(normal, p) + distance; }
};

class Camera : public Component {
public:
    static void RegisterType();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearWithBackgroundLayers = true;  // a background layer, when present, clears the frame
    int depth = 0;                          // drawing order; higher draws later
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Keeps the frame's depth after its opaque pass in a texture (Renderer::depthTexture), for
    // effects that read the scene's depth.
    bool renderDepthTexture = false;

    // The enabled camera tagged "MainCamera" (the first found), else nullptr.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // 0 follows the screen shape; a positive value fixes the aspect (tests, off-screen views).
    void SetAspectOverride(float a) { aspectOverride_ = a; }

    Mat4 projectionMatrix() const;
    // World to GL view space (x right, y up, looking down -z).
    Mat4 worldToCameraMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y in [0, 1] on screen
    Ray ScreenPointToRay(Vec2 screen) const;
    // Left, right, bottom, top, near, far; normals point inwards.
    std::array<Plane, 6> FrustumPlanes() const;

private:
    float aspectOverride_ = 0;
};

// True when the box is at least partly inside the planes (conservative: may say yes for a box
// just outside a frustum corner).
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

}  // namespace engine
