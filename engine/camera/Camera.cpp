/*
 * Turns the camera's lens fields and its transform into matrices, screen and world conversions,
 * picking rays and culling planes. Nothing is cached: each call reads the current transform, lens
 * and screen size, so a change shows in the next call. The projection and view matrices multiply
 * into one view-projection matrix, which both the viewport conversion and the frustum planes start
 * from. The way back from screen to world skips matrix inversion and rebuilds the point from the
 * camera's axes and lens.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine {

// Read every frame by the game: the cameras' own list, not a walk of every object. An object
// tagged MainCamera speaks through its first camera only.
Camera* Camera::main() {
    for (const auto& [c, camera] : ComponentIndex::Of<Camera>()) {
        SceneObject* o = c->sceneObject();
        if (c->destroyed() || !ComponentIndex::Reached(o) || !o->CompareTag("MainCamera")) continue;
        // A disabled first camera is not replaced by a second one on the same object; the search
        // moves on to other objects.
        if (o->Get<Camera>() == camera && camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

int Camera::pixelWidth() const { return int(Input::screenSize().x); }
int Camera::pixelHeight() const { return int(Input::screenSize().y); }

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Vec2 s = Input::screenSize();
    // A screen without height, such as a minimised window, gives 1 instead of a division by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Mat4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Inverse of the camera's pose, without its scale: the axes fill the rows (the first index of m is
// the column) and the last column moves the eye to the origin. Forward is negated, so a point 5
// units ahead gets z = -5.
Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Vec3 eye = t.position();
    Quat q = t.rotation();
    Vec3 r = q * Vec3::Right(), u = q * Vec3::Up(), f = q * Vec3::Forward();
    Mat4 v;
    v.m[0][0] = r.x;
    v.m[1][0] = r.y;
    v.m[2][0] = r.z;
    v.m[3][0] = -Dot(r, eye);
    v.m[0][1] = u.x;
    v.m[1][1] = u.y;
    v.m[2][1] = u.z;
    v.m[3][1] = -Dot(u, eye);
    v.m[0][2] = -f.x;
    v.m[1][2] = -f.y;
    v.m[2][2] = -f.z;
    v.m[3][2] = Dot(f, eye);
    return v;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 clip = viewProjectionMatrix() * Vec4(world, 1);
    // Keeps the division finite for a point level with the eye, where a perspective w reaches 0.
    float w = std::fabs(clip.w) > kEpsilon ? clip.w : kEpsilon;
    float depthAlongForward = Dot(transform().forward(), world - transform().position());
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, depthAlongForward};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    float nx = screen.x / float(pixelWidth()) * 2 - 1;
    float ny = screen.y / float(pixelHeight()) * 2 - 1;
    const Transform& t = transform();
    Vec3 r = t.right(), u = t.up(), f = t.forward();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return t.position() + r * (nx * w) + u * (ny * h) + f * screen.z;
    }
    // Half the view's size one unit ahead; multiplying by screen.z scales it to the wanted depth.
    // With a 60 degree view, halfH is about 0.577, so at z = 10 the top edge lies about 5.77 units
    // above the centre.
    float halfH = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float halfW = halfH * aspect();
    return t.position() + (f + r * (nx * halfW) + u * (ny * halfH)) * screen.z;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Two depths under the same pixel give the direction in either projection; the ray starts on
    // the near plane, not at the eye.
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // Rows of the view-projection matrix give the planes (Gribb & Hartmann).
    Mat4 m = viewProjectionMatrix();
    auto row = [&](int i) { return Vec4(m.m[0][i], m.m[1][i], m.m[2][i], m.m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A visible point has -w <= x <= w in clip space, and likewise y and z, so each sum or
    // difference is at least 0 inside.
    Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        Vec3 n = raw[i].xyz();
        float len = n.Length();
        // Dividing w by the same length makes plane distances world units, which the box test
        // relies on.
        planes[size_t(i)] = {n / len, raw[i].w / len};
    }
    return planes;
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane normal.
        Vec3 c = b.center;
        Vec3 e = b.extents;
        float r = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
        // With normal (1, 0, 0) and extents (2, 1, 1), r is 2: a centre 3 units behind the plane
        // gives -1 and is rejected, one 1.5 behind gives 0.5 and passes.
        if (p.GetDistanceToPoint(c) + r < 0) return false;
    }
    return true;
}

void Camera::RegisterType() {
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearWithBackgroundLayers", &Camera::clearWithBackgroundLayers)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
